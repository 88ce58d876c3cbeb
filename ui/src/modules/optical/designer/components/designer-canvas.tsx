import { useRef, useState, type PointerEvent } from 'react';
import { cn } from '@/components/ui/cn';
import {
  blockRect, dragRect, hitTestBlock, isDrawable, percentBox, toPagePoint,
  type DesignerBlock, type Pair, type Rect,
} from '../geometry';
import { BLOCK_KINDS, type KindInfo } from '../kinds';

const FRAME: Record<KindInfo['tone'], string> = {
  primary: 'border-primary bg-primary/10',
  info: 'border-info bg-info/10',
  warning: 'border-warning bg-warning/10',
  success: 'border-success bg-success/10',
};
const TAG: Record<KindInfo['tone'], string> = {
  primary: 'bg-primary', info: 'bg-info', warning: 'bg-warning', success: 'bg-success',
};

export interface DesignerCanvasProps {
  imageUrl: string;
  page: { dims: Pair; bubble: Pair };
  blocks: readonly DesignerBlock[];
  activeKey: string | null;
  readOnly: boolean;
  detecting: boolean;
  onDraw: (rect: Rect) => void;
  onSelect: (key: string | null) => void;
}

/** The normalised page with every block framed over it; a drag draws, a click selects. */
export function DesignerCanvas({ imageUrl, page, blocks, activeKey, readOnly, detecting, onDraw, onSelect }: DesignerCanvasProps) {
  const imageRef = useRef<HTMLImageElement>(null);
  const [draft, setDraft] = useState<{ start: Pair; end: Pair } | null>(null);

  const pointOf = (event: PointerEvent): Pair => {
    const box = imageRef.current?.getBoundingClientRect() ?? { left: 0, top: 0, width: 0 };
    return toPagePoint(event.clientX, event.clientY, box, page.dims);
  };
  const selectAt = (point: Pair) => {
    const index = hitTestBlock(point, blocks, page.bubble);
    onSelect(index < 0 ? null : blocks[index]!.key);
  };

  const down = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    const point = pointOf(event);
    if (readOnly) {
      selectAt(point);
      return;
    }
    event.preventDefault();
    setDraft({ start: point, end: point });
  };
  const move = (event: PointerEvent<HTMLDivElement>) => {
    if (draft) setDraft({ ...draft, end: pointOf(event) });
  };
  const up = (event: PointerEvent<HTMLDivElement>) => {
    if (!draft) return;
    const end = pointOf(event);
    setDraft(null);
    const rect = dragRect(draft.start, end);
    if (isDrawable(rect)) onDraw(rect);
    else selectAt(end);
  };

  const draftRect = draft && dragRect(draft.start, draft.end);
  return (
    <div
      className={cn('relative select-none touch-none', detecting ? 'cursor-progress' : readOnly ? 'cursor-pointer' : 'cursor-crosshair')}
      data-testid="designer-canvas"
      onPointerDown={down}
      onPointerMove={move}
      onPointerUp={up}
      onPointerLeave={() => setDraft(null)}
      onPointerCancel={() => setDraft(null)}
    >
      <img ref={imageRef} src={imageUrl} alt="Form görseli" className="block h-auto w-full" draggable={false} />
      {blocks.map((block) => {
        const kind = BLOCK_KINDS[block.kind];
        const rect = blockRect(block, page.bubble[0], page.bubble[1]);
        return (
          <div
            key={block.key}
            data-testid="designer-frame"
            data-block-key={block.key}
            className={cn('pointer-events-none absolute border-2', FRAME[kind.tone], block.key === activeKey && 'ring-2 ring-foreground ring-offset-1')}
            style={percentBox(rect, page.dims)}
          >
            <span className={cn('absolute -top-5 left-0 rounded px-1 text-[10px] leading-4 whitespace-nowrap text-white', TAG[kind.tone])}>
              {block.label || kind.label}
            </span>
          </div>
        );
      })}
      {draftRect && <div className="pointer-events-none absolute border-2 border-dashed border-foreground" data-testid="designer-draft" style={percentBox(draftRect, page.dims)} />}
    </div>
  );
}
