import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select';

/** A labelled select over a short list of named keys. */
export function Choice({ label, value, options, onChange }: { label: string; value: string | null; options: readonly { key: string; name: string }[]; onChange: (key: string) => void }) {
  return (
    <Select value={value ?? undefined} onValueChange={onChange}>
      <SelectTrigger aria-label={label} className="min-w-56">
        <SelectValue placeholder={label} />
      </SelectTrigger>
      <SelectContent>
        {options.map((o) => (
          <SelectItem key={o.key} value={o.key}>
            {o.name}
          </SelectItem>
        ))}
      </SelectContent>
    </Select>
  );
}
