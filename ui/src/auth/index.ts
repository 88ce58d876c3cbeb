export { completeSignIn } from './complete-sign-in';
export { CompanyGate, GuestOnly, RequireAuth } from './guards';
export { useCan, usePermissions, useSession, useSessionUser } from './hooks';
export { PermissionGate } from './permission-gate';
export { refreshSessionUser, type RefreshResult, type RefreshStatus } from './refresh-session-user';
export { endSession, signOut } from './session-end';
export type { EntityId, SessionCompany, SessionRecord, SessionTokens, SessionUser, SiteEngine } from './session-record';
export { sessionStore, type SessionPhase, type SessionState, type SignInResult } from './session-store';
