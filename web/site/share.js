// Sending the results on: the copy button puts the share text and the sheet's link on
// the clipboard, and where the browser has a share sheet (a phone's) the share button
// hands both to it. What happened is said in the status line beside them. The QR code
// button shows the settlement as a code for the others at the table to scan, with what
// it holds said under its title and the share text to read and copy; the code is made
// (qr.js, with its encoder) only when its dialog first opens.

import { $, announcer, showModal } from './display.js';

// What the page says where a sheet cannot go into a link (a field over a link's length,
// or a control character): the text goes alone.
const COPIED_NO_LINK = 'コピーしました（この入力はリンクにできないため、リンクは付けていません）';
const SHARED_NO_LINK = 'この入力はリンクにできないため、リンクなしで送ります';

// The buttons, for the result `current()` gives (null before the first). Gives `clear()`,
// which empties the status line.
export function initShare(current) {
  const tellStatus = announcer($('ShareStatus'));
  let statusTimer = 0;
  function status(text) {
    clearTimeout(statusTimer);
    tellStatus(text);
    if (text) statusTimer = setTimeout(() => status(''), 4000);
  }

  $('CopyResults').addEventListener('click', async () => {
    const result = current();
    if (result === null) return;
    const { shareText, shareLink } = result;
    try {
      await navigator.clipboard.writeText(shareLink === null ? shareText : shareText + '\n' + shareLink);
      status(shareLink === null ? COPIED_NO_LINK : 'コピーしました');
    } catch {
      status('コピーできませんでした');
    }
  });
  if (typeof navigator.share === 'function') {
    $('ShareResults').hidden = false;
    $('ShareResults').addEventListener('click', async () => {
      const result = current();
      if (result === null) return;
      const { shareText, shareLink } = result;
      if (shareLink === null) status(SHARED_NO_LINK);
      try {
        await navigator.share(shareLink === null
          ? { title: 'Pocheta', text: shareText }
          : { title: 'Pocheta', text: shareText, url: shareLink });
      } catch {
        // The user closed the share sheet.
      }
    });
  }
  initQrCode(current);
  return { clear: () => status('') };
}

const SVG = 'http://www.w3.org/2000/svg';

// The code as an SVG image, black on white whatever the theme, `side` CSS px square, named
// for what it holds.
function codeImage(held, side, name, qr) {
  const modules = held.code.size + 2 * qr.QUIET_ZONE;
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', `0 0 ${modules} ${modules}`);
  svg.setAttribute('width', String(side));
  svg.setAttribute('height', String(side));
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', name);
  svg.setAttribute('shape-rendering', 'crispEdges');
  const light = document.createElementNS(SVG, 'rect');
  light.setAttribute('width', String(modules));
  light.setAttribute('height', String(modules));
  light.setAttribute('fill', '#ffffff');
  const dark = document.createElementNS(SVG, 'path');
  dark.setAttribute('d', qr.svgPath(held.code));
  dark.setAttribute('fill', '#000000');
  svg.append(light, dark);
  return svg;
}

// Moves the code by less than a device pixel, onto whole ones: a dialog centred on the
// screen may start half-way through a pixel, which would blur every module's edge. (A
// transform would not do: the browser resamples what it moves by a fraction.)
function onPixels(image) {
  image.style.left = '0';
  image.style.top = '0';
  const box = image.getBoundingClientRect();
  const ratio = devicePixelRatio;
  const shift = (at) => (Math.round(at * ratio) - at * ratio) / ratio;
  image.style.left = `${shift(box.left)}px`;
  image.style.top = `${shift(box.top)}px`;
}

// The QR code button and its dialog. The dialog's words are the desktop's, written into
// the page at build time: its notes and the code's names stand in its data attributes.
function initQrCode(current) {
  const button = $('QrResults');
  const dialog = $('QrDlg');
  const words = dialog.dataset;
  const notes = { link: words.linkNote, text: words.textNote, none: words.tooLong };
  const names = { link: words.ofLink, text: words.ofText };
  button.addEventListener('click', async () => {
    const result = current();
    if (result === null) return;
    const { shareText, shareLink } = result;
    const qr = await import('./qr.js');
    if (dialog.open) return; // a second tap while the encoder was first loading
    const held = qr.settlementCode(shareText, shareLink, location.href);
    const box = $('QrCode');
    box.replaceChildren();
    $('QrNote').textContent = notes[held.holds ?? 'none'];
    $('QrText').textContent = shareText;
    if (held.code) {
      // As wide as the screen leaves, and no taller than it leaves under the title and the
      // note, so the whole code is in view; on a large screen, no larger than the text and
      // the close button under it leave room for.
      const view = document.documentElement;
      const room = Math.max(120, Math.min(view.clientWidth - 36, innerHeight - 120, 360));
      const side = qr.codeSide(held.code.size + 2 * qr.QUIET_ZONE, room, devicePixelRatio);
      box.append(codeImage(held, side, names[held.holds], qr));
    }
    box.hidden = !held.code;
    box.dataset.holds = held.holds ?? '';
    showModal(dialog, button);
    // The focus on the close button scrolls a dialog taller than the screen to its foot:
    // the title, the note and the code come first.
    dialog.scrollTop = 0;
    if (held.code) onPixels(box.firstChild);
  });
}
