/// <reference lib="webworker" />
import type { WorkerRequest } from './read-protocol';
import { createWorkerHandler } from './worker-handler';

const scope = self as unknown as DedicatedWorkerGlobalScope;
const handle = createWorkerHandler((message) => scope.postMessage(message));
scope.addEventListener('message', (event: MessageEvent<WorkerRequest>) => void handle(event.data));
scope.postMessage({ type: 'ready' });
