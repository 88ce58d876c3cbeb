import { MessageSquare } from 'lucide-react';
import { Link } from 'react-router-dom';
import { useUnreads } from '../use-chrome-data';
import { CountBadge, countLabel, iconActionClass } from './icon-action';

export function MessagesLink() {
  const count = useUnreads().data?.messages_unread_count ?? 0;
  return (
    <Link to="/messages" className={iconActionClass} aria-label={countLabel('Mesajlar', count)} data-tour="topbar-messages">
      <MessageSquare aria-hidden />
      <CountBadge count={count} />
    </Link>
  );
}
