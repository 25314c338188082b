// The one event the program sends: a market change, carrying the new standing as JSON text.
import type { Standing } from '../records/frame';
import { report_broke, text_form } from './ask';
import { listen, unlisten } from './shell';

export function on_market_changed(handler: (standing: Standing) => void): Promise<() => Promise<void>> {
  return listen('market_changed', (payload) => {
    let standing: Standing;
    try {
      standing = JSON.parse(payload) as Standing;
    } catch (error) {
      report_broke(`a market change could not be read: ${text_form(error)}`);
      return;
    }
    handler(standing);
  }).then((id) => () => unlisten('market_changed', id));
}
