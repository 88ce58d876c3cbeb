import { QueryClient } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { chromeKeys, lowerMessagesUnread } from './chrome-api';

describe('lowerMessagesUnread', () => {
  it('lowers the cached message count by what was read, never below zero, and leaves the bell alone', () => {
    const client = new QueryClient();
    const key = chromeKeys.unreads(3, 9);
    client.setQueryData(key, { notifications_unread_count: 4, messages_unread_count: 5 });
    lowerMessagesUnread(client, 3, 9, 2);
    expect(client.getQueryData(key)).toEqual({ notifications_unread_count: 4, messages_unread_count: 3 });
    lowerMessagesUnread(client, 3, 9, 10);
    expect(client.getQueryData(key)).toEqual({ notifications_unread_count: 4, messages_unread_count: 0 });
  });

  it('does nothing before the counts were read', () => {
    const client = new QueryClient();
    lowerMessagesUnread(client, 3, 9, 1);
    expect(client.getQueryData(chromeKeys.unreads(3, 9))).toBeUndefined();
  });
});
