// Reading the crafts box: a leading decimal integer, as a player's "7.9" or "12 crafts" still means 7 or 12.
// Gives the count only when it is a whole number of one or more. The count keeps every digit typed (a bigint):
// the program, not the page, says which counts it takes. A number past what a double can hold is not read.
const leading_integer = /^\s*([+-]?)(\d+)/;

export function crafts_of(text: string): bigint | undefined {
  const read = leading_integer.exec(text);
  if (read === null || read[1] === '-') return undefined;
  const digits = read[2]!;
  if (!Number.isFinite(Number(digits))) return undefined;
  const count = BigInt(digits);
  return count >= 1n ? count : undefined;
}
