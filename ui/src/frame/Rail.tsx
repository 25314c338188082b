import { GateLink } from '../gate/GateView';
import { ScreenIcon } from './icons';
import { rail_groups, screen_built, screen_label, type Account, type Built, type ScreenId } from './screens';

export function BuiltMark({ built }: { built: Built }) {
  return built === 'built' ? <span /> : <span className="rail-soon">soon</span>;
}

export function Rail(props: { current: ScreenId; onPick: (screen: ScreenId) => void; account: Account }) {
  const { current, onPick, account } = props;
  return (
    <nav className="rail" aria-label="Screens">
      {rail_groups.map((group) => (
        <div key={group.title} className="rail-group">
          <p className="rail-group-title">{group.title}</p>
          {group.screens.map((screen) => (
            <button
              key={screen}
              type="button"
              className="rail-item"
              aria-current={screen === current ? 'page' : 'false'}
              onClick={() => onPick(screen)}
            >
              <ScreenIcon screen={screen} />
              <span className="rail-label">{screen_label[screen]}</span>
              <BuiltMark built={screen_built[screen]} />
            </button>
          ))}
        </div>
      ))}
      <div className="rail-group">
        <p className="rail-foot">Prices come from your own scans.</p>
        <p className="rail-account">
          <b>{account.name}</b>
          <GateLink says={account.signOut} onPress={account.onSignOut} />
        </p>
      </div>
    </nav>
  );
}
