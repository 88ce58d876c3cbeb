import { post as postJson, skipAuth } from '@/lib/api';
import { runtimeConfig } from '@/config/env';
import type { EntityId } from './session-record';

/** What the sign-in style calls answer; checked before a session is started from it. */
export interface SignInAnswer {
  tokens?: unknown;
  user?: { id?: EntityId; email?: string; is_two_factor?: boolean; [field: string]: unknown } | null;
  site?: unknown;
}

export interface RegistrationBody {
  contact_name: string;
  contact_surname: string;
  contact_phone: string;
  email: string;
  tax_number: string | number;
  company_name: string;
  web_site?: string;
  password: string;
  changepassword: string;
  is_invite: boolean;
  invitation_code: string;
  phone_code: string;
  company_fax?: string;
}

const EXPECTED_USER_FIELDS = ['id', 'company_id', 'company'] as const;

/** Development builds say when the service's user record lacks what the session stands on. */
function checkUserFields(call: string, answer: SignInAnswer): void {
  if (runtimeConfig().appEnv !== 'development') return;
  const user = answer?.user;
  const missing =
    typeof user === 'object' && user !== null
      ? EXPECTED_USER_FIELDS.filter((field) => user[field] === undefined || user[field] === null)
      : ['user'];
  if (missing.length > 0) console.warn(`${call}: kullanıcı yanıtında beklenen alanlar yok: ${missing.join(', ')}`);
}

const post = <T,>(path: string, body: object) => postJson<T>(path, body, skipAuth());

async function signInStyle(path: string, body: object): Promise<SignInAnswer> {
  const answer = (await post<SignInAnswer | null>(path, body)) ?? {};
  checkUserFields(`POST ${path}`, answer);
  return answer;
}

/** The calls of the sign-in pages; none carries or can end a session. */
export const authApi = {
  signIn: (body: { email: string; password: string }) => signInStyle('/auth/login', body),
  twoFactor: (body: { id: EntityId; code: string }) => signInStyle('/auth/two-factor', body),
  forgotPassword: (body: { email: string }) => post<{ email?: unknown } | null>('/auth/forgot-password', body),
  resetPassword: (body: { email: string; token: string; password: string }) => post<unknown>('/auth/reset-password', body),
  register: (body: RegistrationBody) => signInStyle('/company/create', body),
  sendPhoneCode: (body: { contact_phone: string }) => post<{ resend_after?: unknown } | null>('/company/register/phone-code', body),
};
