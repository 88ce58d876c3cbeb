import { useQuery, useMutation } from '@tanstack/react-query';
import { FormDialog } from '@/components/app/dialogs';
import { TextField } from '@/components/app/form-fields';
import { useInstitution } from '@/auth/institution';
import { gibApi, gibChanges, gibKeys } from '../api';
import { storedCredentials } from '../credentials';
import type { GibProfile } from '../types';

export const PROFILE_FIELDS: readonly [string, string][] = [
  ['title', 'Başlık'], ['firstName', 'Adı'], ['lastName', 'Soyadı'], ['taxOrIdentityNumber', 'Vergi No/T.C'], ['email', 'Email'],
  ['faxNumber', 'Faks No.'], ['phoneNumber', 'Telefon No.'], ['website', 'Web Site'], ['recordNumber', 'Kayıtlı Numarası'],
  ['mersisNumber', 'Mersis No.'], ['taxOffice', 'Vergi Dairesi'], ['country', 'Ülke'], ['city', 'Şehir'], ['district', 'Semt'],
  ['town', 'Mahalle'], ['street', 'Cadde'], ['doorNumber', 'Kapı No.'], ['buildingName', 'Bina'], ['buildingNumber', 'Bina No.'],
  ['businessCenter', 'İş Merkezi'], ['postNumber', 'Posta No.'],
];

const formOf = (profile: GibProfile | null | undefined) =>
  Object.fromEntries(PROFILE_FIELDS.map(([name]) => [name, profile?.[name] ?? ''])) as Record<string, string>;

/** The loaded profile with only the changed fields replaced. */
export function changedProfile(loaded: GibProfile, typed: Record<string, string>): GibProfile {
  const start = formOf(loaded);
  const next: GibProfile = { ...loaded };
  for (const [name] of PROFILE_FIELDS) if (typed[name] !== start[name]) next[name] = typed[name];
  return next;
}

/** "E-Arşiv Kurum Bilgileri": read afresh at every opening (`opening` counts them). */
export function ProfileSheet({ opening, username, onClose }: { opening: number | null; username: string; onClose: () => void }) {
  const { companyId } = useInstitution();
  const open = opening !== null;
  const profile = useQuery({
    queryKey: gibKeys.profile(companyId, username, opening ?? 0),
    queryFn: ({ signal }) => gibApi.profile(companyId, storedCredentials() ?? { username: '', password: '' }, signal),
    enabled: open,
    refetchOnWindowFocus: false,
  });
  const update = useMutation({
    mutationFn: (next: GibProfile) => gibApi.updateProfile(companyId, storedCredentials() ?? { username: '', password: '' }, next),
    meta: gibChanges.meta('profile', companyId),
  });
  return (
    <FormDialog
      open={open}
      onOpenChange={(next) => !next && onClose()}
      as="sheet"
      size="lg"
      title="E-Arşiv Kurum Bilgileri"
      values={profile.data ? formOf(profile.data) : undefined}
      defaultValues={formOf(null)}
      loading={profile.isLoading}
      submitLabel="Güncelle"
      cancelLabel="Vazgeç"
      successMessage="E-Arşiv kurum bilgileri başarıyla güncellendi."
      onSubmit={(typed) => update.mutateAsync(changedProfile(profile.data ?? {}, typed))}
    >
      <div className="grid gap-4 sm:grid-cols-2">
        {PROFILE_FIELDS.map(([name, label]) => <TextField key={name} name={name} label={label} wide={name === 'title'} />)}
      </div>
    </FormDialog>
  );
}
