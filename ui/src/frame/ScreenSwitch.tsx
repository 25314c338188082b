// One screen at a time. Boards that are not built yet hold their place with a reserved screen.
import { CratesScreen } from '../screens/crates/CratesScreen';
import { FarmingScreen } from '../screens/farming/FarmingScreen';
import { FlipScreen } from '../screens/flip/FlipScreen';
import { ItemsScreen } from '../screens/items/ItemsScreen';
import { MarketScreen } from '../screens/market/MarketScreen';
import { ShufflesScreen } from '../screens/shuffles/ShufflesScreen';
import { TurnInsScreen } from '../screens/turnins/TurnInsScreen';
import { WritsScreen } from '../screens/writs/WritsScreen';
import { ReservedScreen } from './ReservedScreen';
import type { Chosen, ScreenId } from './screens';

type Props = {
  nav: ScreenId;
  generation: number;
  chosen: Chosen;
  onOpen: (key: string) => void;
  onBack: () => void;
};

export function ScreenSwitch({ nav, generation, chosen, onOpen, onBack }: Props) {
  switch (nav) {
    case 'flip':
      return <FlipScreen generation={generation} onOpen={onOpen} />;
    case 'shuffles':
      return <ShufflesScreen generation={generation} />;
    case 'farming':
      return <FarmingScreen generation={generation} onOpen={onOpen} />;
    case 'crates':
      return <CratesScreen generation={generation} onOpen={onOpen} />;
    case 'writs':
      return <WritsScreen generation={generation} onOpen={onOpen} />;
    case 'turnins':
      return <TurnInsScreen generation={generation} onOpen={onOpen} />;
    case 'items':
      return <ItemsScreen generation={generation} chosen={chosen} onOpen={onOpen} onBack={onBack} />;
    case 'market':
      return <MarketScreen generation={generation} onOpen={onOpen} />;
    case 'portfolio':
      return (
        <ReservedScreen
          title="Portfolio"
          willBe="What you bought, what you listed and what sold, with your real profit."
        />
      );
    case 'routes':
      return (
        <ReservedScreen title="Routes" willBe="The mining and skinning routes, priced with today's auction house." />
      );
  }
}
