// The page's side of the main window: it holds the controls and calls the core
// (core.js) for everything the desktop program computes. The rows and their role
// lists come in the page as served (written at build time from the core's lists).
// The sheet and its link (sheet.js), the controls (display.js), the menus (menus.js),
// the tab's saved copy (storage.js) and the QR code dialog (qrdialog.js) are modules of
// their own; this one starts the page and joins them.
'use strict';

const { load } = require('./core.js');
const { ROWS, sheets } = require('./sheet.js');
const { $, field, open, lock, showModal, initHints, initTapSelect, readSheet, writeSheet, showResult, announcer } =
  require('./display.js');
const { initRoleBoxes, initHelpMenu } = require('./menus.js');
const { tabCopy, isResult } = require('./storage.js');
const { initQrDialog } = require('./qrdialog.js');

// What the page says where a sheet cannot go into a link (a field over a link's length,
// or a control character): the text goes alone.
const COPIED_NO_LINK = 'コピーしました（この入力はリンクにできないため、リンクは付けていません）';
const SHARED_NO_LINK = 'この入力はリンクにできないため、リンクなしで送ります';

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
  const items = (n) => roleLists[n - 1];
  const defaultRounding = [...document.querySelectorAll('input[name="ZanRadioGp"]')]
    .find((choice) => choice.defaultChecked).value;
  const sheet = sheets(roleLists, defaultRounding);
  let shareText = null;
  let shareLink = null;
  let lastResult = null;
  let busy = false;
  const copy = tabCopy(() => ({ sheet: readSheet(), result: lastResult }));
  const remember = copy.remember;
  // The user's regional decimal separator, as the desktop program reads it. The browser's
  // locale data take long to load the first time (tens of milliseconds on a phone), so
  // they are asked for only when a multiplier holds more than digits and ".": the core
  // always reads "." as well, so for such texts every separator reads alike.
  let decimalSeparator = null;
  const separator = (multipliers) => {
    if (multipliers.every((text) => /^[0-9.]*$/.test(text))) return '.';
    if (decimalSeparator === null)
      decimalSeparator =
        new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value || '.';
    return decimalSeparator;
  };

  // Row n's role handler: acts on the item index of the exact text alone, by the core's rule.
  function roleChange(n) {
    const itemIndex = items(n).indexOf(field('CmbBox', n).value);
    const change = core.roleChange(n, itemIndex);
    for (const [key, name] of [['multiplier', 'XEdit'], ['headCount', 'SumEdit'], ['payment', 'Edit']]) {
      const edit = field(name, n);
      if (change[key] !== null) edit.value = change[key];
      if (change.open[key]) open(edit);
      else lock(edit);
    }
    remember();
  }

  // The press request for a sheet.
  const pressRequest = (s) => sheet.request(s, separator(s.rows.map((row) => row.x)));

  function showSettlement(result) {
    showResult(result);
    shareText = result.shareText;
    shareLink = result.shareLink;
    lastResult = result;
    remember();
  }
  function settle(answer) {
    if (answer.billText !== null) $('YenEdit').value = answer.billText;
    // The link carries the sheet as it was pressed, after the bill's rewrite.
    const link = sheet.toLink(readSheet());
    answer.result.shareLink = link === null ? null : location.href.split('#')[0] + '#' + link;
    showSettlement(answer.result);
  }

  // A link with a sheet: filled in and pressed; a link the page did not make opens
  // the start state with a note.
  function openLink(fragment) {
    const linked = sheet.fromLink(fragment);
    let answer = null;
    if (linked) {
      writeSheet(linked, roleChange);
      answer = core.press(pressRequest(readSheet()));
    }
    if (!answer || !answer.result || answer.reports.length > 0 || answer.failure !== null) {
      writeSheet(sheet.start(), roleChange);
      $('LinkNote').textContent = 'リンクの内容を読めませんでした。最初の状態で開きます。';
      $('LinkNote').hidden = false;
      return;
    }
    settle(answer);
  }

  // The tab's own sheet comes back as it was saved, whatever its texts hold: it is not
  // a link from anyone.
  function restore() {
    const saved = copy.restore();
    if (saved === null || typeof saved !== 'object') return;
    const kept = sheet.fromSaved(saved.sheet) ?? sheet.fromLink(saved.entries);
    if (!kept) return;
    writeSheet(kept, roleChange);
    if (isResult(saved.result)) showSettlement(saved.result);
  }

  async function calcClick() {
    if (busy) return;
    busy = true;
    document.documentElement.dataset.pressing = 'true';
    status('');
    // The last answer goes, from the summary too: a press that ends in a report has none.
    tellPress('');
    $('ResultSummary').textContent = '';
    try {
      const answer = core.press(pressRequest(readSheet()));
      if (answer.billText !== null) $('YenEdit').value = answer.billText;
      for (const report of answer.reports) {
        $('ErrLabel1').textContent = report.line1;
        $('ErrLabel2').textContent = report.line2;
        await showModal($('ErrDlg'));
      }
      if (answer.failure !== null) {
        $('ExceptionText').textContent = answer.failure;
        await showModal($('ExceptionBox'));
      } else if (answer.result) {
        settle(answer);
        tellPress(answer.result.shareText);
        // On a phone the answer may sit below the fold: it comes into view (at the next
        // frame, so that a press does not wait for the layout).
        requestAnimationFrame(() => $('ResultSummary').scrollIntoView({ block: 'nearest' }));
      }
    } finally {
      busy = false;
      delete document.documentElement.dataset.pressing;
    }
  }

  const tellPress = announcer($('PressNews'));
  const tellStatus = announcer($('ShareStatus'));

  let statusTimer = 0;
  function status(text) {
    clearTimeout(statusTimer);
    tellStatus(text);
    if (text) statusTimer = setTimeout(() => status(''), 4000);
  }

  $('CalcBitBtn').addEventListener('click', calcClick);
  initHelpMenu();
  // Escape does nothing in the error box and the About box: neither has a cancel button.
  for (const id of ['ErrDlg', 'AboutBox']) $(id).addEventListener('cancel', (e) => e.preventDefault());
  $('CopyResults').addEventListener('click', async () => {
    if (shareText === null) return;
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
      if (shareText === null) return;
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
  initQrDialog(() => (shareText === null ? null : { shareText, shareLink }));
  initRoleBoxes(items, roleChange);
  initHints();
  initTapSelect();
  document.addEventListener('input', remember);
  document.addEventListener('change', remember);

  const fragment = location.hash.slice(1);
  if (fragment) {
    openLink(fragment);
    history.replaceState(null, '', location.pathname + location.search);
  } else {
    restore();
  }
  copy.started();
  if (fragment) remember(); // the link's sheet is this tab's from now on
  window.addEventListener('pagehide', copy.save);
  // Another link opened in this tab: read afresh, as a link is.
  window.addEventListener('hashchange', () => {
    if (location.hash.length > 1) location.reload();
  });

  // お会計 has the focus from its autofocus, given at the first frame: focusing it here
  // would lay the whole page out at once, and take the focus from a field the user
  // may already have tapped. The page's first script selects its text when that focus
  // comes (and marks the page touched once the user presses a key or touches it); where
  // it came before the entries were restored, their text is selected here, so the first
  // digits typed replace it; not once the user has begun.
  const bill = $('YenEdit');
  if (!('touched' in document.documentElement.dataset) && document.activeElement === bill) bill.select();
  $('CalcBitBtn').disabled = false;
  document.documentElement.dataset.ready = 'true';
  performance.mark('pocheta-ready');

  // The browser compiles the core's code as it is first called. A sheet settled once,
  // in a worker, leaves the user's first press as quick as the ones after it; its answer
  // goes nowhere. Without a worker it is settled here, once the page is idle.
  const warm = sheet.start();
  warm.bill = '10000';
  Object.assign(warm.rows[0], { x: '1.5', s: '1' });
  Object.assign(warm.rows[1], { x: '1.0', s: '2' });
  const warmed = (settled) => performance.mark('pocheta-warm', { detail: settled });
  const warmHere = () => warmed(core.press(pressRequest(warm)).result !== null);
  core.warmUp(pressRequest(warm)).then(warmed, () => (window.requestIdleCallback || setTimeout)(warmHere));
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
