// The Items screen: the chosen item's page, or the item list, whose place is held until the list is built.
import { ReservedScreen } from '../../frame/ReservedScreen';
import type { Chosen } from '../../frame/screens';
import { ItemPageView } from '../../item/ItemPageView';

type Props = { generation: number; chosen: Chosen; onOpen: (key: string) => void; onBack: () => void };

export function ItemsScreen({ generation, chosen, onBack }: Props) {
  if (chosen.kind === 'chosen') return <ItemPageView generation={generation} itemKey={chosen.key} onBack={onBack} />;
  return <ReservedScreen title="Items" willBe="The market's items, searchable and sortable, each opening its page." />;
}
