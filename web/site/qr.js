// A settlement as a QR code for the others at the table: what the code holds (the share
// link, or the share text where there is no link that they could open), the code from a
// well-kept encoder (lean-qr, from npm), and the code drawn as one SVG path. Pure: no
// page, so Node's test runner reads it (test/qr.test.mjs). The page imports it only when
// the code's dialog opens, so nothing of the encoder runs before.
import { generate, mode, correction } from 'lean-qr';

// The light margin a reader needs around the code, four modules wide.
export const QUIET_ZONE = 4;
// The largest code the page shows: version 20, 97 modules a side (105 with the quiet
// zone), 3 CSS px a module on a 360 px screen. A sheet whose link does not fit gets a
// code of its text, which is shorter.
export const MAX_VERSION = 20;
// At least 15 % of the code may be lost to glare on the glass; where the code's size has
// room for more, the encoder raises the level by itself.
const OPTIONS = { minCorrectionLevel: correction.M, maxVersion: MAX_VERSION };
// A link is ASCII: digits, upper-case letters with %, and the rest as bytes, in as few
// bits as mixing them takes. Text goes as UTF-8 bytes under ECI 26, so a phone reads
// its Japanese as UTF-8 rather than guessing Shift_JIS.
const LINK_MODES = [mode.numeric, mode.alphaNumeric, mode.ascii, mode.utf8];

// Whether others could open a page at this address: not a file, not this device's own
// names (localhost, loopback 127.0.0.0/8 and ::1, the unspecified address).
export function reachable(href) {
  let url;
  try {
    url = new URL(href);
  } catch {
    return false;
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return false;
  const host = url.hostname.replace(/\.$/, '');
  if (host === 'localhost' || host.endsWith('.localhost')) return false;
  if (/^127\.\d+\.\d+\.\d+$/.test(host) || host === '0.0.0.0') return false;
  // IPv6: ::1, ::, and IPv4 loopback mapped into IPv6 (::ffff:7fxx:xxxx).
  return !/^\[(?:::1?|::ffff:7f[0-9a-f]{2}:[0-9a-f]{1,4})\]$/.test(host);
}

// The code's modules, or null where the data does not fit the largest code shown.
function encode(data, asLink) {
  try {
    return generate(asLink ? mode.auto(data, { modes: LINK_MODES }) : mode.utf8(data), OPTIONS);
  } catch {
    return null;
  }
}

// What the code of a settlement holds: { holds, why, data, code }, where holds is
// 'link' or 'text', or null where even the text is too long for a code; why is 'link',
// 'no-link' (the sheet is beyond a link's limits), 'unreachable' (the page's address is
// this device's own), 'too-long' (the link does not fit a code) or, with holds null,
// 'too-long' too.
export function settlementCode(shareText, shareLink, href) {
  let why = 'link';
  if (shareLink === null) why = 'no-link';
  else if (!reachable(href)) why = 'unreachable';
  if (why === 'link') {
    const code = encode(shareLink, true);
    if (code) return { holds: 'link', why, data: shareLink, code };
    why = 'too-long';
  }
  const code = encode(shareText, false);
  return code ? { holds: 'text', why, data: shareText, code } : { holds: null, why: 'too-long', data: null, code: null };
}

// The code's dark modules as one SVG path, each run of a row one rectangle, in a square
// of size + 2 × QUIET_ZONE modules (the quiet zone on every side).
export function svgPath(code) {
  const parts = [];
  for (let y = 0; y < code.size; y++) {
    for (let x = 0; x < code.size; x++) {
      if (!code.get(x, y)) continue;
      let run = 1;
      while (x + run < code.size && code.get(x + run, y)) run++;
      parts.push(`M${x + QUIET_ZONE} ${y + QUIET_ZONE}h${run}v1h-${run}z`);
      x += run;
    }
  }
  return parts.join('');
}

// The code's side in CSS px: as large as `room` allows with every module the same whole
// number of device pixels (so no module is drawn wider than another), one at the least.
export function codeSide(modules, room, pixelRatio) {
  const ratio = pixelRatio > 0 ? pixelRatio : 1;
  const perModule = Math.max(1, Math.floor((room * ratio) / modules));
  return (perModule * modules) / ratio;
}
