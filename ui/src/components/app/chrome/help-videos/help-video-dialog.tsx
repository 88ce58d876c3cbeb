import { CirclePlay } from 'lucide-react';
import { useState } from 'react';
import { Link } from 'react-router-dom';
import { Button } from '@/components/ui/button';
import { Dialog, DialogBody, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { Tooltip } from '@/components/ui/tooltip';
import { runtimeConfig } from '@/config/env';
import { HELP_VIDEOS_PATH } from '@/layouts/menu/menu-tree';
import { videoSources, type HelpVideo } from './help-videos';

/** One help video with its Turkish captions and summary; "Bütün videolar" leads to the library. */
export function HelpVideoDialog({ video, baseUrl, open, onOpenChange, library = true }: {
  video: HelpVideo;
  baseUrl: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  library?: boolean;
}) {
  const sources = videoSources(video, baseUrl, runtimeConfig().helpVideos.baseUrl);
  // A video that cannot be reached says so instead of leaving a black box; each retry mounts a fresh player.
  const [failed, setFailed] = useState(false);
  const [attempt, setAttempt] = useState(0);
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent size="lg">
        <DialogHeader>
          <DialogTitle>{video.title}</DialogTitle>
          <DialogDescription>{video.summary}</DialogDescription>
        </DialogHeader>
        <DialogBody>
          {failed ? (
            <div role="alert" className="flex aspect-video w-full flex-col items-center justify-center gap-3 rounded-md bg-muted p-6 text-center">
              <p className="text-sm">Video şu anda açılamıyor. İnternet bağlantınızı denetleyip yeniden deneyin.</p>
              <Button
                variant="outline"
                size="sm"
                onClick={() => {
                  setFailed(false);
                  setAttempt((n) => n + 1);
                }}
              >
                Yeniden Dene
              </Button>
            </div>
          ) : (
            <video
              key={attempt}
              className="aspect-video w-full rounded-md bg-black"
              controls
              preload="metadata"
              poster={sources.poster}
              src={sources.video}
              onError={() => setFailed(true)}
            >
              <track kind="captions" srcLang="tr" label="Türkçe" src={sources.captions} default />
            </video>
          )}
        </DialogBody>
        {library && (
          <DialogFooter>
            <Button variant="ghost" size="sm" asChild>
              <Link to={HELP_VIDEOS_PATH} onClick={() => onOpenChange(false)}>
                Bütün videolar
              </Link>
            </Button>
          </DialogFooter>
        )}
      </DialogContent>
    </Dialog>
  );
}

/** "Nasıl kullanılır?": the page's help video. */
export function HelpVideoButton({ video, baseUrl }: { video: HelpVideo; baseUrl: string }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <Tooltip content={`Video: ${video.title}`}>
        <Button variant="outline" size="sm" onClick={() => setOpen(true)}>
          <CirclePlay aria-hidden />
          Nasıl kullanılır?
        </Button>
      </Tooltip>
      <HelpVideoDialog video={video} baseUrl={baseUrl} open={open} onOpenChange={setOpen} />
    </>
  );
}
