import { describe, expect, it } from 'vitest';
import { formatDuration, parseCatalogue, routeScore, videoForPath, videoSources, type HelpVideo } from './help-videos';
import catalogue from './catalogue.json';

const video = (slug: string, routes: string[]): HelpVideo => ({
  slug, title: slug, summary: '', category: '', durationSeconds: 60, order: 1, status: 'ready', routes,
});

describe('help-video route score', () => {
  it.each([
    ['/finance/operations/lists', '/finance/operations/lists', 30_031],
    ['/finance/operations/*', '/finance/operations/lists', 20_020],
    ['/finance/operations/*', '/finance/operations', 20_020],
    ['/finance/:id', '/finance/operations', 10_021],
    ['/finance/operations/*', '/finance', -1],
    ['/finance/operations', '/finance/operations/lists', -1],
    ['/finance/operations', '/finance/other', -1],
    ['/finance/operations/', '/finance/operations?x=1#top', 20_021],
  ])('%s against %s scores %i', (pattern, path, score) => expect(routeScore(pattern, path)).toBe(score));

  it('picks the best pattern over every video, the first on a tie', () => {
    const videos = [video('wild', ['/a/*']), video('param', ['/a/:x']), video('exact', ['/a/b']), video('twin', ['/a/b'])];
    expect(videoForPath(videos, '/a/b')?.slug).toBe('exact');
    expect(videoForPath(videos, '/a/c')?.slug).toBe('param');
    expect(videoForPath(videos, '/a/c/d')?.slug).toBe('wild');
    expect(videoForPath(videos, '/b')).toBeNull();
  });
});

describe('catalogue', () => {
  it('keeps ready, well-formed videos only', () => {
    const parsed = parseCatalogue({
      baseUrl: 'https://v.test/',
      videos: [video('a', ['/a']), { ...video('b', []), status: 'draft' }, { title: 'no slug' }, null],
    });
    expect(parsed.baseUrl).toBe('https://v.test');
    expect(parsed.videos.map((v) => v.slug)).toEqual(['a']);
    expect(parseCatalogue('nonsense')).toEqual({ baseUrl: '', videos: [] });
  });

  it('the compiled catalogue parses and has videos', () => {
    expect(parseCatalogue(catalogue).videos.length).toBeGreaterThan(3);
  });

  it('puts the configured address before the catalogue’s own', () => {
    const sources = videoSources(video('ilk-bakis', []), 'https://own.test', 'https://cdn.test/v/');
    expect(sources).toEqual({
      video: 'https://cdn.test/v/ilk-bakis/ilk-bakis.mp4',
      captions: 'https://cdn.test/v/ilk-bakis/ilk-bakis.vtt',
      poster: 'https://cdn.test/v/ilk-bakis/ilk-bakis.poster.webp',
    });
    expect(videoSources(video('x', []), 'https://own.test', null).video).toBe('https://own.test/x/x.mp4');
  });

  it.each([
    [0, '0:00'],
    [65, '1:05'],
    [3599, '59:59'],
    [3725, '1:02:05'],
  ])('%i seconds last %s', (seconds, text) => expect(formatDuration(seconds)).toBe(text));
});
