// The QR code dialog: the settlement's code for the others at the table to scan, what it
// holds said under its title, and the share text to read and copy. The code is made
// (qr.js, with its encoder) only when the dialog opens.
'use strict';

const { $, showModal } = require('./display.js');

const SVG = 'http://www.w3.org/2000/svg';
// What the dialog says the code holds, and the code's text alternative: the desktop's
// dialog words them alike.
const NOTES = {
  link: '読み取ると、ページでこの計算が開きます',
  text: '読み取ると、下の計算結果が表示されます',
  none: '計算結果が長すぎるため、QRコードにできません',
};
const NAMES = {
  link: 'この計算を開くページへのリンクのQRコード',
  text: '計算結果の文のQRコード',
};

// The code as an SVG image, black on white whatever the theme, `side` CSS px square.
function codeImage(held, side, qr) {
  const modules = held.code.size + 2 * qr.QUIET_ZONE;
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', `0 0 ${modules} ${modules}`);
  svg.setAttribute('width', String(side));
  svg.setAttribute('height', String(side));
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', NAMES[held.holds]);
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

// `current()` gives the last settlement's { shareText, shareLink }, or null before one.
function initQrDialog(current) {
  const button = $('QrResults');
  button.addEventListener('click', () => {
    const settlement = current();
    if (settlement === null) return;
    const qr = require('./qr.js');
    const held = qr.settlementCode(settlement.shareText, settlement.shareLink, location.href);
    const box = $('QrCode');
    box.replaceChildren();
    $('QrNote').textContent = NOTES[held.holds ?? 'none'];
    $('QrText').textContent = settlement.shareText;
    if (held.code) {
      // As wide as the screen leaves, and no taller than it leaves under the title and the
      // note, so the whole code is in view; on a large screen, no larger than the text and
      // the close button under it leave room for.
      const view = document.documentElement;
      const room = Math.max(120, Math.min(view.clientWidth - 36, innerHeight - 120, 360));
      const side = qr.codeSide(held.code.size + 2 * qr.QUIET_ZONE, room, devicePixelRatio);
      box.append(codeImage(held, side, qr));
    }
    box.hidden = !held.code;
    box.dataset.holds = held.holds ?? '';
    const dialog = $('QrDlg');
    showModal(dialog, button);
    // The focus on 閉じる scrolls a dialog taller than the screen to its foot: the title,
    // the note and the code come first.
    dialog.scrollTop = 0;
    if (held.code) onPixels(box.firstChild);
  });
}

module.exports = { initQrDialog };
