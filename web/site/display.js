// The page's controls: fields that open and lock, the sheet read from and written to
// them, the results shown, hints, dialogs and what a screen reader is told.
import { ROWS } from './sheet.js';

export const $ = (id) => document.getElementById(id);
export const field = (name, n) => $(name + n);

// Open fields take typing; locked fields only show what the program wrote.
export function open(edit) {
  edit.disabled = false;
  edit.classList.remove('locked');
}
export function lock(edit) {
  edit.disabled = true;
  edit.classList.add('locked');
}

// A modal dialog that resolves once it is closed, by OK or otherwise; the focus then
// goes back to what opened it.
export function showModal(dialog, opener = document.activeElement) {
  return new Promise((resolve) => {
    dialog.addEventListener(
      'close',
      () => {
        if (opener && opener !== document.body && opener.isConnected) opener.focus({ preventScroll: true });
        resolve();
      },
      { once: true },
    );
    dialog.showModal();
  });
}

export function initHints() {
  let shown = null;
  // A hint floats under its control, placed from the box that contains it.
  const place = (control, hint) => {
    const box = control.getBoundingClientRect();
    const parent = hint.offsetParent || document.body;
    const origin = parent.getBoundingClientRect();
    hint.style.left = Math.max(0, box.left - origin.left - parent.clientLeft) + 'px';
    hint.style.top = box.bottom - origin.top - parent.clientTop + 4 + 'px';
    const overflow = hint.getBoundingClientRect().right - document.documentElement.clientWidth;
    if (overflow > 0) hint.style.left = parseFloat(hint.style.left) - overflow - 4 + 'px';
  };
  const show = (control) => {
    const hint = $(control.getAttribute('aria-describedby'));
    if (!hint || !hint.textContent) return;
    if (shown && shown !== hint) shown.hidden = true;
    hint.hidden = false;
    place(control, hint);
    shown = hint;
  };
  const hide = () => {
    if (shown) shown.hidden = true;
    shown = null;
  };
  const boxes = [];
  for (let n = 1; n <= ROWS; n++) boxes.push($('CmbBox' + n));
  const labels = [$('TotalLabel'), $('ZanLabel')];
  for (const control of [...boxes, ...labels]) {
    control.addEventListener('pointerenter', (e) => {
      if (e.pointerType === 'mouse') show(control);
    });
    control.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse') hide();
    });
    control.addEventListener('blur', hide);
  }
  // A role box shows its hint while it has the focus, a tap included.
  for (const box of boxes) box.addEventListener('focus', () => show(box));
  // A tap (or Enter) on a caption shows its hint, a tap elsewhere hides it: a phone cannot hover.
  for (const label of labels) label.addEventListener('click', () => show(label));
  document.addEventListener('pointerdown', (e) => {
    if (!labels.includes(e.target) && !boxes.includes(e.target)) hide();
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') hide();
  });
  window.addEventListener('resize', hide);
}

// A tap in a text field selects its text, as Tab does, so what is typed replaces it.
// A mouse click keeps the caret where it lands, as on the desktop.
export function initTapSelect() {
  let tapped = null;
  document.addEventListener(
    'pointerdown',
    (e) => {
      const target = e.target;
      tapped =
        e.pointerType !== 'mouse' && target.matches('input:not([type])') && target !== document.activeElement
          ? target
          : null;
    },
    true,
  );
  document.addEventListener(
    'click',
    (e) => {
      if (tapped && e.target === tapped && document.activeElement === tapped) tapped.select();
      tapped = null;
    },
    true,
  );
}

// The sheet as the controls hold it.
export function readSheet() {
  return {
    bill: $('YenEdit').value,
    round: document.querySelector('input[name="ZanRadioGp"]:checked').value,
    rows: Array.from({ length: ROWS }, (_, i) => ({
      role: field('CmbBox', i + 1).value,
      x: field('XEdit', i + 1).value,
      s: field('SumEdit', i + 1).value,
      e: field('CheckBox', i + 1).checked,
      p: field('Edit', i + 1).value,
    })),
  };
}

// Writes a sheet into the controls; `roleChange(n)` runs row n's role handler, which
// opens or locks the row's fields as the role has them.
export function writeSheet(sheet, roleChange) {
  $('YenEdit').value = sheet.bill;
  document.querySelector(`input[name="ZanRadioGp"][value="${sheet.round}"]`).checked = true;
  sheet.rows.forEach((row, i) => {
    const n = i + 1;
    field('CmbBox', n).value = row.role;
    roleChange(n);
    field('XEdit', n).value = row.x;
    field('SumEdit', n).value = row.s;
    field('CheckBox', n).checked = row.e;
    field('Edit', n).value = row.p;
  });
}

// A press's results: the fields, the hints and the answer beside the button, in the
// share text's order (read out as it changes).
export function showResult(result) {
  for (let n = 1; n <= ROWS; n++) field('Edit', n).value = result.payments[n - 1];
  $('ZeninEdit').value = result.totalHeadCount;
  $('KeiYenEdit').value = result.totalCollected;
  $('NowZanEdit').value = result.balance;
  for (let n = 1; n <= ROWS; n++) $('CmbBox' + n + 'Hint').textContent = result.roleHints[n - 1];
  $('TotalLabelHint').textContent = result.totalHint;
  $('ZanLabelHint').textContent = result.balanceHint;
  $('ResultSummary').textContent = result.shareText;
  $('CopyResults').disabled = false;
  $('ShareResults').disabled = false;
  $('QrResults').disabled = false;
}

// A screen reader is told every message, even one that repeats the last (a second press
// with the same answer, a second copy). The region is emptied at once and written a
// moment later, once the browser has passed the empty region on; and as a screen reader
// drops a message that is word for word the last one, every other message ends in a
// no-break space, which is not read.
export function announcer(region) {
  let timer = 0;
  let end = '';
  return (text) => {
    clearTimeout(timer);
    region.textContent = '';
    if (!text) return;
    const message = text + end;
    end = end ? '' : '\u00a0';
    timer = setTimeout(() => (region.textContent = message), 100);
  };
}
