// The sign-in gate's answer, tagged by `gate`.

export type Door = { title: string; lead: string; press: string; fine: string };

export type AccessAnswer =
  | { gate: 'signed_out'; door: Door; says: string | null }
  | { gate: 'signing_in'; door: Door; says: string; cancel: string }
  | { gate: 'open'; name: string; sign_out: string }
  | { gate: 'unreachable'; says: string; retry: string; sign_out: string };
