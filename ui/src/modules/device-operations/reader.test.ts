import { describe, expect, it } from 'vitest';
import { isReaderHostName, readerAddress, readerPageAddress } from './reader';
import { reportCheck, reportFileName } from './report';

describe('reader names and addresses', () => {
  it.each([
    ['tarvona-giris.local', true],
    ['READER-1.LOCAL', true],
    ['esp8266', true],
    ['reader.local.', true],
    ['', false],
    ['http://reader.local', false],
    ['reader.local:8080', false],
    ['reader.local/rfid', false],
    ['user@reader.local', false],
    ['reader..local', false],
    ['-reader.local', false],
    ['reader local', false],
    ['reader.local?x=1', false],
    ['reader.local#x', false],
    ['192.168.1.41', true],
    [null, false],
    [42, false],
  ])('%j is a bare host name: %s', (name, ok) => expect(isReaderHostName(name)).toBe(ok));

  it('builds the command address with the URL API and refuses any other name before a request', () => {
    expect(readerAddress('tarvona-giris.local', '/rfid/device/update').href).toBe('http://tarvona-giris.local/rfid/device/update');
    expect(() => readerAddress('evil.local/../x', '/')).toThrow('Cihazın ağ adı geçersiz.');
  });

  it('opens the page with the person percent-encoded and "undefined" where a field does not apply', () => {
    expect(readerPageAddress('tarvona-giris.local', { registrationId: 7, name: 'Çağla Işık & Ali' })).toBe(
      'http://tarvona-giris.local/?id=7&employee_id=undefined&name_lastname=%C3%87a%C4%9Fla%20I%C5%9F%C4%B1k%20%26%20Ali',
    );
    expect(readerPageAddress('tarvona-giris.local', { employeeId: 3, name: 'Ahmet Kara' })).toBe(
      'http://tarvona-giris.local/?id=undefined&employee_id=3&name_lastname=Ahmet%20Kara',
    );
  });

  it.each([
    ['', '2026-12-31', 'Lütfen başlangıç ve bitiş tarihlerini seçin'],
    ['2026-12-01', '', 'Lütfen başlangıç ve bitiş tarihlerini seçin'],
    ['2026-12-31', '2026-12-01', 'Başlangıç tarihi bitiş tarihinden sonra olamaz'],
    ['2026-12-01', '2026-12-01', null],
  ])('report from %j to %j: %s', (start, end, problem) => expect(reportCheck(start, end)).toBe(problem));

  it('names the report after today', () => expect(reportFileName('2026-12-21')).toBe('device-detailed-report-2026-12-21.xlsx'));
});
