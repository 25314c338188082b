// Everything the service knows about one item, asked by the chosen key.
import { use_held } from '../bridge/use_held';
import { item_page } from '../bridge/commands';
import { ChartView } from '../chart/ChartView';
import type { ItemAnswer, ItemPage } from '../records/item';
import { AskingLine, EmptyView, ReadFailure, TileRow } from '../widgets/blocks';
import { quality_class } from '../widgets/classes';
import { BookCard, DealCard, DisenchantCardView } from './cards';
import { TooltipCard } from './TooltipCard';

function ReadyPage({ page, itemKey }: { page: ItemPage; itemKey: string }) {
  return (
    <>
      <header className="screen-head">
        <h1 className={`item-title ${quality_class[page.quality]}`}>{page.name}</h1>
        <p className="screen-sub">{page.category}</p>
      </header>
      <div className="item-top">
        <TooltipCard itemKey={itemKey} />
        <TileRow tiles={page.tiles} />
      </div>
      {page.flip.kind === 'none' ? (
        <p className="plan-empty">{page.flip.says}</p>
      ) : (
        page.flip.deals.map((deal) => <DealCard key={deal.tactic} deal={deal} />)
      )}
      {page.disenchant.kind === 'card' && <DisenchantCardView card={page.disenchant.card} />}
      <ChartView view={page.market} />
      <BookCard book={page.book} />
    </>
  );
}

export function ItemPageView(props: { generation: number; itemKey: string; onBack: () => void }) {
  const { generation, itemKey, onBack } = props;
  const held = use_held<ItemAnswer>(() => item_page(itemKey), [itemKey, generation], 'read an item');
  return (
    <div className="screen">
      <button type="button" className="back" onClick={onBack}>
        ← All items
      </button>
      {held.kind === 'asking' && <AskingLine what="the item" />}
      {held.kind === 'unreadable' && <ReadFailure what="item" detail={held.detail} />}
      {held.kind === 'read' && held.answer.kind === 'unknown' && <EmptyView empty={held.answer.empty} />}
      {held.kind === 'read' && held.answer.kind === 'ready' && <ReadyPage page={held.answer.page} itemKey={itemKey} />}
    </div>
  );
}
