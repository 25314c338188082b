import type { Quality } from '../records/shared';
import { quality_class } from './classes';

export function ItemName({ name, quality }: { name: string; quality: Quality }) {
  return <span className={`item-name ${quality_class[quality]}`}>{name}</span>;
}

export function ItemLink({ name, quality, onOpen }: { name: string; quality: Quality; onOpen: () => void }) {
  return (
    <button type="button" className="item-link" onClick={onOpen}>
      <ItemName name={name} quality={quality} />
    </button>
  );
}
