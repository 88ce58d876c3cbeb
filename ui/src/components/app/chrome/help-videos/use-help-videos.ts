import { useEffect, useState } from 'react';
import { loadHelpVideos, type HelpVideoCatalogue } from './help-videos';

const EMPTY: HelpVideoCatalogue = { baseUrl: '', videos: [] };

/** The shared catalogue; empty until it arrived (and for good when it could not be read). */
export function useHelpVideos(): HelpVideoCatalogue {
  const [catalogue, setCatalogue] = useState(EMPTY);
  useEffect(() => {
    let live = true;
    void loadHelpVideos().then((loaded) => live && setCatalogue(loaded));
    return () => {
      live = false;
    };
  }, []);
  return catalogue;
}
