// The JSON text of a command. JSON.stringify cannot write a bigint: a count the player typed is one, and it goes
// out as a JSON number with every digit it has.
export function json_text(value: unknown): string {
  if (typeof value === 'bigint') return value.toString();
  if (Array.isArray(value)) return `[${value.map((item) => (item === undefined ? 'null' : json_text(item))).join(',')}]`;
  if (typeof value === 'object' && value !== null) {
    const fields = Object.entries(value).filter(([, item]) => item !== undefined);
    return `{${fields.map(([key, item]) => `${JSON.stringify(key)}:${json_text(item)}`).join(',')}}`;
  }
  return JSON.stringify(value);
}
