import { useMemo } from 'react';
import qrcode from 'qrcode-generator';

/** A QR code of `text`: error correction L, 256 units square, black on white. */
export function QrCode({ text, label }: { text: string; label: string }) {
  const cells = useMemo(() => {
    const code = qrcode(0, 'L');
    // The library takes one byte a character: hand it the text's UTF-8 bytes that way.
    code.addData(String.fromCharCode(...new TextEncoder().encode(text)), 'Byte');
    code.make();
    const count = code.getModuleCount();
    const path: string[] = [];
    for (let row = 0; row < count; row++) {
      for (let col = 0; col < count; col++) if (code.isDark(row, col)) path.push(`M${col + 4} ${row + 4}h1v1h-1z`);
    }
    return { size: count + 8, path: path.join('') };
  }, [text]);
  return (
    <svg role="img" aria-label={label} width={256} height={256} viewBox={`0 0 ${cells.size} ${cells.size}`} shapeRendering="crispEdges" data-qr-text-length={text.length}>
      <rect width={cells.size} height={cells.size} fill="#fff" />
      <path d={cells.path} fill="#000" />
    </svg>
  );
}
