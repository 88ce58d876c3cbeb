import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useEffectEvent, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { reportError } from '@/lib/query';
import { notify } from '@/lib/toast';
import {
  deviceChanges, deviceKeys, devicesApi, sideOf, type CardParams, type DefinedCard, type HistoryParams, type PersonTab, type TapRecord,
} from './api';
import { INVALID_READER_NAME, isConnectionFailure, READER_OFFLINE, READER_OFFLINE_MS, ReaderNameError } from './reader';

export function useDevices(params: { page: number; limit: number } | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: deviceKeys.devices(companyId, params ?? {}),
    queryFn: ({ signal }) => devicesApi.devices(companyId, params!, signal),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
}

export function useHistory(device: { id: Id; chipId: string }, tab: PersonTab, params: HistoryParams) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: deviceKeys.history(companyId, { tab, id: device.id, chip_id: device.chipId, ...params }),
    queryFn: ({ signal }) => devicesApi.history(companyId, device, tab, params, signal),
    select: (answer) => ({ page: sideOf<TapRecord>(answer, tab, 'records', params), other: sideOf<TapRecord>(answer, tab === 'students' ? 'employees' : 'students', 'records', params) }),
    placeholderData: keepPreviousData,
  });
}

export function useCards(tab: PersonTab, params: CardParams) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: deviceKeys.cards(companyId, { tab, ...params }),
    queryFn: ({ signal }) => devicesApi.cards(companyId, tab, params, signal),
    select: (answer) => sideOf<DefinedCard>(answer, tab, 'cards', params),
    placeholderData: keepPreviousData,
  });
}

export function useReaderStudents(enabled: boolean) {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: deviceKeys.readerStudents(companyId), queryFn: ({ signal }) => devicesApi.readerStudents(companyId, signal), enabled });
}

export function useDeleteCard() {
  const { companyId } = useInstitution();
  return useMutation({ mutationFn: (card: DefinedCard) => devicesApi.deleteCard(companyId, card.id), meta: deviceChanges.meta('deleteCard', companyId) });
}

/** A reader or identification request that could not connect says just that, for seven seconds; others as usual. */
export function reportReaderFailure(error: unknown) {
  if (isConnectionFailure(error)) notify.error(READER_OFFLINE, { duration: READER_OFFLINE_MS });
  else if (error instanceof ReaderNameError) notify.error(INVALID_READER_NAME);
  else reportError(error);
}

/** Seconds left from `from` down to 0, one a second while running; `onDone` at 0. */
export function useCountdown(running: boolean, from: number, onDone: () => void) {
  const [left, setLeft] = useState(from);
  const done = useEffectEvent(onDone);
  useEffect(() => {
    if (!running) return;
    setLeft(from);
    const started = Date.now();
    const timer = setInterval(() => {
      const next = Math.max(0, from - Math.floor((Date.now() - started) / 1000));
      setLeft(next);
      if (next === 0) {
        clearInterval(timer);
        done();
      }
    }, 1000);
    return () => clearInterval(timer);
  }, [running, from]);
  return left;
}
