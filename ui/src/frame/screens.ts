// The rail's tables, keyed by screen.

export type ScreenId =
  | 'flip'
  | 'shuffles'
  | 'farming'
  | 'crates'
  | 'writs'
  | 'turnins'
  | 'items'
  | 'market'
  | 'portfolio'
  | 'routes';

export type Built = 'built' | 'reserved';

export const screen_label: Record<ScreenId, string> = {
  flip: 'Flip',
  shuffles: 'Shuffles',
  farming: 'Farming',
  crates: 'Crates',
  writs: 'Writs',
  turnins: 'Turn-ins',
  items: 'Items',
  market: 'Market',
  portfolio: 'Portfolio',
  routes: 'Routes',
};

export const screen_built: Record<ScreenId, Built> = {
  flip: 'built',
  shuffles: 'built',
  farming: 'built',
  crates: 'built',
  writs: 'built',
  turnins: 'built',
  items: 'built',
  market: 'built',
  portfolio: 'reserved',
  routes: 'reserved',
};

export const rail_groups: { title: string; screens: ScreenId[] }[] = [
  { title: 'Make gold', screens: ['flip', 'shuffles', 'farming', 'crates', 'writs', 'turnins', 'items', 'market'] },
  { title: 'Coming next', screens: ['portfolio', 'routes'] },
];

export type Chosen = { kind: 'none' } | { kind: 'chosen'; key: string };

export type Account = { name: string; signOut: string; onSignOut: () => void };
