import {
  ArrowLeftRight, BarChart3, BookOpen, CalendarRange, ClipboardCheck, ClipboardList, Cpu, FileText, Globe,
  GraduationCap, Inbox, Layers, LayoutDashboard, LifeBuoy, Mail, Megaphone, Notebook, Package, Palette, PlayCircle,
  ScanLine, ScrollText, ShoppingBag, StickyNote, UserCog, UserPlus, Users, Video, Wallet, type LucideIcon,
} from 'lucide-react';
import type { IconRole } from '../menu/types';

const ICONS: Record<IconRole, LucideIcon> = {
  dashboard: LayoutDashboard,
  'graduation-cap': GraduationCap,
  'user-plus': UserPlus,
  'clipboard-list': ClipboardList,
  users: Users,
  'open-book': BookOpen,
  'clipboard-check': ClipboardCheck,
  'scan-line': ScanLine,
  'file-text': FileText,
  notebook: Notebook,
  wallet: Wallet,
  'two-way-arrows': ArrowLeftRight,
  layers: Layers,
  chip: Cpu,
  package: Package,
  'bar-chart': BarChart3,
  globe: Globe,
  palette: Palette,
  megaphone: Megaphone,
  inbox: Inbox,
  'life-buoy': LifeBuoy,
  play: PlayCircle,
  video: Video,
  scroll: ScrollText,
  'user-cog': UserCog,
  'sticky-note': StickyNote,
  'calendar-range': CalendarRange,
  mail: Mail,
  'shopping-bag': ShoppingBag,
};

export function MenuIcon({ role, className }: { role?: IconRole; className?: string }) {
  const Icon = role ? ICONS[role] : null;
  return Icon ? <Icon aria-hidden className={className ?? 'size-4 shrink-0'} /> : null;
}
