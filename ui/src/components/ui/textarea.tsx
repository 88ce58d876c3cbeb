import type { Ref, TextareaHTMLAttributes } from 'react';
import { cn } from './cn';
import { fieldClass } from './input';

export function Textarea({ className, ref, ...rest }: TextareaHTMLAttributes<HTMLTextAreaElement> & { ref?: Ref<HTMLTextAreaElement> }) {
  return <textarea ref={ref} className={cn(fieldClass, 'h-auto min-h-20 py-2', className)} {...rest} />;
}
