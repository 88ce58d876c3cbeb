/** Build-time settings picked from the environment files by vite.config.ts. */
declare const __TARVONA_ENV__: Readonly<Record<string, string>>;
/** The environment files the build read, for the configuration error message. */
declare const __TARVONA_ENV_FILES__: readonly string[];
