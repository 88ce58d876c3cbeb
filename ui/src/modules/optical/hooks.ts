import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { opticalApi, opticalChanges, opticalKeys } from './api';
import type { AnswerKey } from './scoring';

export function useAchievements() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: opticalKeys.gains(companyId), queryFn: ({ signal }) => opticalApi.gains(signal) });
}

export function useDefinedKeys() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: opticalKeys.definedKeys(companyId), queryFn: ({ signal }) => opticalApi.definedKeys(signal) });
}

export function useReadingTemplate(formId: Id | null | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: opticalKeys.template(companyId, formId ?? ''),
    queryFn: ({ signal }) => opticalApi.template(companyId, formId!, signal),
    enabled: formId != null && formId !== '',
  });
}

export function useExamKey(examId: Id | null) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: opticalKeys.answerKeyEdit(companyId, examId ?? ''),
    queryFn: ({ signal }) => opticalApi.examKey(companyId, examId!, signal),
    enabled: examId != null,
  });
}

export function useUpdateExamKey(examId: Id) {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: (answerKey: AnswerKey) => opticalApi.updateExamKey(companyId, examId, answerKey),
    meta: opticalChanges.meta('updateExamKey', companyId),
  });
}
