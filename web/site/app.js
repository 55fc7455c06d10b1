// The page's side of the main window: it holds the controls and calls the core
// (core.js) for everything the desktop program computes. The rows and their role
// lists come in the page as served (written at build time from the core's lists).
// The sheet and its link (sheet.js), the controls (display.js), お勘定 and what fills
// the sheet (press.js), sending the results on and their QR code (share.js), the menus
// (menus.js) and the tab's saved copy (storage.js) are modules of their own; this one
// starts the page and joins them.
import { selectBill } from './bill.js';
import { load } from './core.js';
import { $, initHints, initTapSelect, readSheet } from './display.js';
import { initRoleBoxes, initHelpMenu } from './menus.js';
import { presses } from './press.js';
import { initShare } from './share.js';
import { ROWS, sheets } from './sheet.js';
import { tabCopy } from './storage.js';

// The core's bytes, which come in the page: read once, and the text let go.
function coreBytes() {
  const block = $('CoreBytes');
  const text = block.textContent;
  block.remove();
  return typeof Uint8Array.fromBase64 === 'function'
    ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// The start-up runs straight through, in the task that runs this script, once the
// page's markup is all in: the page is usable as soon as it can be. Every step of it
// that waited for a task of its own (the core's bytes fetched, a yield to the browser)
// was queued behind the loading page's parsing and first frames.
async function start() {
  const core = await load(coreBytes());
  // Each row's role list and the default rounding as served: written from the core's own
  // at build time, so the start-up need not ask the core for them.
  const roleLists = [];
  for (let n = 1; n <= ROWS; n++)
    roleLists.push([...$(`CmbBox${n}List`).children].map((item) => item.textContent));
  const defaultRounding = [...document.querySelectorAll('input[name="ZanRadioGp"]')]
    .find((choice) => choice.defaultChecked).value;
  const sheet = sheets(roleLists, defaultRounding);
  // The tab's copy saves the sheet with the result on show, both read when it saves.
  const copy = tabCopy(() => ({ sheet: readSheet(), result: presser.result }));
  const share = initShare(() => presser.result);
  const presser = presses(core, roleLists, sheet, { remember: copy.remember, pressing: share.clear });

  $('CalcBitBtn').addEventListener('click', presser.press);
  initHelpMenu();
  // Escape does nothing in the error box and the About box: neither has a cancel button.
  for (const id of ['ErrDlg', 'AboutBox']) $(id).addEventListener('cancel', (e) => e.preventDefault());
  initRoleBoxes((n) => roleLists[n - 1], presser.roleChange);
  initHints();
  initTapSelect();
  document.addEventListener('input', copy.remember);
  document.addEventListener('change', copy.remember);

  const fragment = location.hash.slice(1);
  if (fragment) {
    presser.openLink(fragment);
    history.replaceState(null, '', location.pathname + location.search);
  } else {
    presser.restore(copy.restore());
  }
  copy.started();
  if (fragment) copy.remember(); // the link's sheet is this tab's from now on
  window.addEventListener('pagehide', copy.save);
  // Another link opened in this tab: read afresh, as a link is.
  window.addEventListener('hashchange', () => {
    if (location.hash.length > 1) location.reload();
  });

  // お会計 has the focus from its autofocus, given at the first frame: focusing it here
  // would lay the whole page out at once, and take the focus from a field the user
  // may already have tapped. The page's first script selects its text when that focus
  // comes; where it came before the entries were restored, their text is selected here.
  selectBill($('YenEdit'));
  $('CalcBitBtn').disabled = false;
  document.documentElement.dataset.ready = 'true';
  performance.mark('pocheta-ready');
  presser.warmUp();
}

start().catch((error) => {
  document.documentElement.dataset.ready = 'failed';
  console.error(error);
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  // A newer copy of the site has taken over (its worker fetched every file anew):
  // this page is still the old one until it reloads.
  const hadController = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadController) $('UpdateBar').hidden = false;
  });
  $('UpdateReload').addEventListener('click', () => location.reload());
  window.addEventListener('load', () =>
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {}),
  );
}
