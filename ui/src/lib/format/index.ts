export { formatCompactMoney, formatMoney, formatNumber, formatPercent, toNumber } from './numbers';
export type { MoneyFormatOptions, NumberFormatOptions } from './numbers';
export { formatMoneyInput, formatNumberInput, GRADE_PATTERN, parseMoneyInput, parseNumberInput } from './number-input';
export type { MoneyInputOptions, NumberInputOptions } from './number-input';
export { formatPhone, normalizePhone } from './phone';
export { isEmailAddress } from './email';
export { formatIban, isIban, isIdentityNumber, isValidIban, normalizeIban, normalizeIdentityNumber } from './identity';
export { addMoney, kurusToNumber, kurusToText, sumKurus, toKurus } from './kurus';
export type { Kurus } from './kurus';
export {
  acceptsTypedDate, acceptsTypedTime, DATE_PATTERNS, dateOfWallClock, formatDate, formatDateTime, formatWallClock,
  parseTypedDate, parseWallClock, toApiDate, toApiDateTimeInput, toApiDateTimeSeconds, toApiDateTimeUtc,
  todayApiDate, TURKISH_MONTHS, wallClockOfDate,
} from './date';
export type { DatePattern, WallClock } from './date';
export { fromNow } from './relative-time';
