// Records that every board embeds: money, figures, tones, qualities, tiles and empty states.

export type CoinUnit = 'gold' | 'silver' | 'copper';
export type Coin = { amount: string; unit: CoinUnit };
export type Money = { coins: Coin[]; said: string };

export type Figure = { kind: 'money'; money: Money } | { kind: 'plain'; text: string };

export type Tone = 'plain' | 'quiet' | 'gold' | 'up' | 'down' | 'caution';
export type Quality = 'poor' | 'common' | 'uncommon' | 'rare' | 'epic' | 'legendary' | 'unknown';

export type EmptyState = { title: string; body: string; steps: string[] };
export type StatTile = { label: string; value: Figure; delta: string; tone: Tone };

export type ChoiceState = 'current' | 'other';

export type Fit = { kind: 'chars'; chars: number } | { kind: 'fills' };
export type Heading = { label: string; hint: string; fit: Fit };
export type Cell = { figure: Figure; tone: Tone };

export type HowSection = { title: string; lines: string[] };

export type Profession =
  | 'alchemy'
  | 'blacksmithing'
  | 'cooking'
  | 'enchanting'
  | 'engineering'
  | 'first_aid'
  | 'fishing'
  | 'herbalism'
  | 'leatherworking'
  | 'mining'
  | 'skinning'
  | 'tailoring';

export type Pays = 'yes' | 'no';
