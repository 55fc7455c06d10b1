// The sheet: what the user enters, as the tab's saved copy, the share link and the
// press request carry it. Pure: no page, no storage, so Node's test runner reads it
// (test/sheet.test.mjs).
//   { bill, round, rows: [{ role, x, s, e, p }] × 6 }, every field the control's text
//   (e: the exclusion box, true or false; round: the rounding choice's index as text).
export const ROWS = 6;

// A link's limits: a field of at most LINK_FIELD characters, LINK_LENGTH in all, and no
// control character (C0, DEL or C1). A sheet beyond them has no link.
export const LINK_FIELD = 64;
export const LINK_LENGTH = 8000;
// eslint-disable-next-line no-control-regex -- control characters are what it looks for
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;

// The sheets of a page whose rows' role lists are `roleLists` (rows 1 to 6, each its
// items) and whose rounding starts at choice `defaultRounding`.
export function sheets(roleLists, defaultRounding) {
  const start = () => ({
    bill: '0',
    round: String(defaultRounding),
    rows: Array.from({ length: ROWS }, (_, i) => ({ role: roleLists[i][0], x: '0.0', s: '0', e: false, p: '0' })),
  });

  // The press request for a sheet (fields by the core's names), with the user's decimal
  // separator.
  function request(sheet, separator) {
    const fields = {
      r: sheet.round,
      i: String(roleLists[0].indexOf(sheet.rows[0].role)),
      d: separator,
      b: sheet.bill,
    };
    sheet.rows.forEach((row, i) => {
      const n = i + 1;
      Object.assign(fields, { ['c' + n]: row.role, ['x' + n]: row.x, ['s' + n]: row.s, ['e' + n]: row.e ? '1' : '' });
      fields['p' + n] = row.p;
    });
    return fields;
  }

  // As URL parameters: v=1, b (bill), r (rounding index), then for each row n that is
  // not as it starts cN (role), xN, sN, eN=1 (left out of the top-up), pN (payment).
  // Null where the sheet is beyond a link's limits.
  function toLink(sheet) {
    const params = new URLSearchParams({ v: '1', b: sheet.bill, r: sheet.round });
    const blank = start();
    sheet.rows.forEach((row, i) => {
      const n = i + 1;
      if (JSON.stringify(row) === JSON.stringify(blank.rows[i])) return;
      params.set('c' + n, row.role);
      params.set('x' + n, row.x);
      params.set('s' + n, row.s);
      if (row.e) params.set('e' + n, '1');
      if (row.p !== '0') params.set('p' + n, row.p);
    });
    const text = params.toString();
    for (const value of params.values()) if (value.length > LINK_FIELD || CONTROL.test(value)) return null;
    return text.length > LINK_LENGTH ? null : text;
  }

  // Parameters come from a link, that is from anyone: anything but the exact form above,
  // within the link's limits, is refused whole (null).
  function fromLink(text) {
    if (typeof text !== 'string' || text.length > LINK_LENGTH) return null;
    const params = new URLSearchParams(text);
    const seen = new Set();
    for (const [key, value] of params) {
      if (!/^(?:[vbr]|[cxsep][1-6])$/.test(key) || seen.has(key)) return null;
      if (value.length > LINK_FIELD || CONTROL.test(value)) return null;
      seen.add(key);
    }
    if (params.get('v') !== '1' || !/^[0-4]$/.test(params.get('r') ?? '')) return null;
    const sheet = start();
    sheet.bill = params.get('b') ?? '0';
    sheet.round = params.get('r');
    for (const [i, row] of sheet.rows.entries()) {
      const n = i + 1;
      const excluded = params.get('e' + n);
      if (excluded !== null && excluded !== '1') return null;
      row.role = params.get('c' + n) ?? row.role;
      row.x = params.get('x' + n) ?? row.x;
      row.s = params.get('s' + n) ?? row.s;
      row.e = excluded === '1';
      row.p = params.get('p' + n) ?? row.p;
    }
    return sheet;
  }

  // The tab's own copy: what the page itself saved comes back as it was, whatever its
  // texts hold; only its shape is checked (null when it is not a sheet).
  function fromSaved(saved) {
    const text = (value) => typeof value === 'string';
    if (saved === null || typeof saved !== 'object' || !text(saved.bill)) return null;
    if (!text(saved.round) || !/^[0-4]$/.test(saved.round)) return null;
    if (!Array.isArray(saved.rows) || saved.rows.length !== ROWS) return null;
    const rowOk = (row) =>
      row !== null && typeof row === 'object' && ['role', 'x', 's', 'p'].every((key) => text(row[key])) &&
      typeof row.e === 'boolean';
    if (!saved.rows.every(rowOk)) return null;
    return {
      bill: saved.bill,
      round: saved.round,
      rows: saved.rows.map(({ role, x, s, e, p }) => ({ role, x, s, e, p })),
    };
  }

  return { start, request, toLink, fromLink, fromSaved };
}
