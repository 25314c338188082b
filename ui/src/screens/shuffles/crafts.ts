// Reading the crafts box: a leading decimal integer, as a player's "7.9" or "12 crafts" still means 7 or 12.
// Gives the count only when it is a whole number of one or more.
export function crafts_of(text: string): number | undefined {
  const count = Number.parseInt(text, 10);
  return Number.isFinite(count) && count >= 1 ? count : undefined;
}
