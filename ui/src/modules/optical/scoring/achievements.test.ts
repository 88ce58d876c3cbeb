import { describe, expect, it } from 'vitest';
import { achievementLabel, achievementsOf, belongsToLesson, toAchievements } from './achievements';

describe('the achievements of a lesson', () => {
  it.each([
    // lesson key or prefix, achievement lesson texts that belong, and those that do not
    ['turkce', ['Türkçe.8', 'TÜRKÇE', 'Türk Dili ve Edebiyatı', 'Dil Bilgisi'], ['Matematik']],
    ['matematik', ['Matematik.8', 'Geometri', 'Mantık'], ['Fen Bilimleri.8']],
    ['fenbilimleri', ['Fen Bilimleri.8', 'Fizik', 'Kimya.11', 'Biyoloji', 'Fen Bilgisi'], ['Sosyal Bilgiler']],
    ['fen', ['Fen Bilimleri.7'], ['Felsefe']],
    ['dinkulturu', ['Din Kültürü ve Ahlak Bilgisi.8', 'DİN KÜLTÜRÜ', 'dın kulturu', 'Ahlak', 'İslam Tarihi'], ['Türkçe']],
    ['sosyalbilgiler', ['Sosyal Bilgiler.7', 'İnkılap Tarihi ve Atatürkçülük', 'Coğrafya', 'Çağdaş Türk ve Dünya Tarihi', 'Psikoloji', 'Din Kültürü'], ['Matematik']],
    ['ingilizce', ['İngilizce.8', 'INGILIZCE', 'ıngılızce'], ['Almanca', null]],
    ['geometri', ['Geometri'], ['Matematik']],
  ])('%s', (lesson, belong, others) => {
    for (const text of belong) expect(belongsToLesson(text, lesson), String(text)).toBe(true);
    for (const text of others) expect(belongsToLesson(text, lesson), String(text)).toBe(false);
  });

  it('offers nothing for an empty lesson', () => {
    expect(belongsToLesson('Türkçe', '')).toBe(false);
  });

  it('keeps every field but the id as text or null, and labels each editor its way', () => {
    const list = toAchievements([
      { id: 7, lesson: 'Matematik.8', gain_code: 801, gain_description: 'Üslü ifadeler', code: 'M.8.1', name: null },
      { id: '8', lesson: 'Türkçe', gain_code: 'T.1', gain_description: null },
      { lesson: 'no id' },
      'x',
    ]);
    expect(list).toEqual([
      { id: 7, lesson: 'Matematik.8', gain_code: '801', gain_description: 'Üslü ifadeler', code: 'M.8.1', name: null },
      { id: '8', lesson: 'Türkçe', gain_code: 'T.1', gain_description: null, code: null, name: null },
    ]);
    expect(achievementsOf(list, 'matematik').map((a) => a.id)).toEqual([7]);
    expect(achievementLabel(list[0]!)).toBe('801 - Üslü ifadeler');
    expect(achievementLabel(list[0]!, true)).toBe('801 - Üslü ifadelerM.8.1');
    expect(achievementLabel(list[1]!, true)).toBe('T.1 - ');
    expect(toAchievements({ results: [] })).toEqual([]);
  });
});
