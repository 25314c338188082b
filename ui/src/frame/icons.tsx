import type { ReactNode } from 'react';
import type { ScreenId } from './screens';

const shapes: Record<ScreenId, ReactNode> = {
  flip: (
    <>
      <path d="M4 8h13l-3-3" />
      <path d="M20 16H7l3 3" />
      <circle cx="12" cy="12" r="1.5" />
    </>
  ),
  shuffles: (
    <>
      <path d="M4 7h4l8 10h4" />
      <path d="M4 17h4l2.5-3.1" />
      <path d="M13.5 10.1L16 7h4" />
      <path d="M18 5l2 2-2 2" />
      <path d="M18 15l2 2-2 2" />
    </>
  ),
  farming: (
    <>
      <path d="M5 19L15 9" />
      <path d="M13 7l4 4" />
      <path d="M15 5l4 4" />
      <path d="M17 3l4 4" />
      <path d="M4 20l2-2" />
    </>
  ),
  crates: (
    <>
      <path d="M4 8l8-4 8 4v8l-8 4-8-4z" />
      <path d="M4 8l8 4 8-4" />
      <path d="M12 12v8" />
    </>
  ),
  writs: (
    <>
      <path d="M7 4h10a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2H7" />
      <path d="M7 4a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2" />
      <path d="M9 9h6M9 13h6M9 17h3" />
    </>
  ),
  turnins: (
    <>
      <path d="M12 3v4M12 3l-2 2M12 3l2 2" />
      <path d="M5 10h14l-1.5 10h-11z" />
      <path d="M9 14h6" />
    </>
  ),
  items: (
    <>
      <circle cx="11" cy="11" r="6" />
      <path d="M20 20l-4.5-4.5" />
    </>
  ),
  market: (
    <>
      <path d="M3 20h18" />
      <path d="M4 16l5-5 4 3 7-8" />
      <path d="M15 6h5v5" />
    </>
  ),
  portfolio: (
    <>
      <rect x="3" y="7" width="18" height="13" />
      <path d="M9 7V4h6v3" />
      <path d="M3 12h18" />
    </>
  ),
  routes: (
    <>
      <path d="M12 21s-6-5.5-6-10a6 6 0 0 1 12 0c0 4.5-6 10-6 10z" />
      <circle cx="12" cy="11" r="2" />
    </>
  ),
};

export function ScreenIcon({ screen }: { screen: ScreenId }) {
  return (
    <svg viewBox="0 0 24 24" aria-hidden="true">
      {shapes[screen]}
    </svg>
  );
}
