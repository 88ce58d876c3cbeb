import type { EvaluationItem } from '../api';

/** "Ders : …  Sınıf : …  Şube : …  Ödev No : …" */
export function MetaLine({ homework }: { homework: EvaluationItem }) {
  const parts: [string, string][] = [
    ['Ders', homework.lessons?.name || '-'],
    ['Sınıf', homework.classes?.name || '-'],
    ['Şube', homework.classes_branch?.name || '-'],
    ['Ödev No', String(homework.id)],
  ];
  return (
    <p className="m-0 flex flex-wrap gap-x-4 text-sm text-muted-foreground" data-homework-meta="">
      {parts.map(([label, value]) => (
        <span key={label}>{`${label} : ${value}`}</span>
      ))}
    </p>
  );
}
