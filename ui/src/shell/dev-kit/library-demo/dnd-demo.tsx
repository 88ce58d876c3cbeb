import { DndContext, useDraggable, useDroppable, type DragEndEvent } from '@dnd-kit/core';
import { useState } from 'react';

const LESSONS = ['Matematik', 'Fizik', 'Edebiyat'];
const DAYS = ['Pazartesi', 'Salı'];

function Lesson({ name }: { name: string }) {
  const { attributes, listeners, setNodeRef, transform } = useDraggable({ id: name });
  const style = transform ? { transform: `translate(${transform.x}px, ${transform.y}px)` } : undefined;
  return (
    <button type="button" ref={setNodeRef} style={style} className="button" data-lesson={name} {...listeners} {...attributes}>
      {name}
    </button>
  );
}

function Day({ day, lessons }: { day: string; lessons: string[] }) {
  const { setNodeRef, isOver } = useDroppable({ id: day });
  return (
    <section ref={setNodeRef} data-day={day} className={`min-h-20 min-w-40 rounded-md border p-2 ${isOver ? 'bg-accent' : ''}`}>
      <h3 className="m-0 text-sm">{day}</h3>
      {lessons.map((lesson) => (
        <p key={lesson} className="m-0 text-sm">
          {lesson}
        </p>
      ))}
    </section>
  );
}

/** Lessons dragged onto days (mouse, touch and keyboard), as the timetable screens will. */
export default function DndDemo() {
  const [placed, setPlaced] = useState<Record<string, string>>({});
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (over) setPlaced((current) => ({ ...current, [String(active.id)]: String(over.id) }));
  };
  return (
    <DndContext onDragEnd={onDragEnd}>
      <div className="flex gap-2">
        {LESSONS.filter((lesson) => !placed[lesson]).map((lesson) => (
          <Lesson key={lesson} name={lesson} />
        ))}
      </div>
      <div className="mt-3 flex gap-3">
        {DAYS.map((day) => (
          <Day key={day} day={day} lessons={LESSONS.filter((lesson) => placed[lesson] === day)} />
        ))}
      </div>
    </DndContext>
  );
}
