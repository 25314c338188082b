// The Items screen: the chosen item's page, or the list of the market's items.
import type { Chosen } from '../../frame/screens';
import { ItemPageView } from '../../item/ItemPageView';
import { ItemListView } from './ItemListView';

type Props = { generation: number; chosen: Chosen; onOpen: (key: string) => void; onBack: () => void };

export function ItemsScreen({ generation, chosen, onOpen, onBack }: Props) {
  if (chosen.kind === 'chosen') return <ItemPageView generation={generation} itemKey={chosen.key} onBack={onBack} />;
  return <ItemListView generation={generation} onOpen={onOpen} />;
}
