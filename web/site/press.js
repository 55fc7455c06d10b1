// お勘定 and what fills the sheet from outside it: a press (the reports, the failure box
// or the results), a link opened, the tab's saved copy restored, a role changed. Over one
// state: the result on show and whether a press is at work.

import { $, field, open, lock, showModal, readSheet, writeSheet, showResult, announcer } from './display.js';
import { isResult } from './storage.js';

// The page's presses, for the `core`, the rows' role lists as served (`roleLists`, rows
// 1 to 6) and the sheets of `sheet` (sheet.js). `remember()` saves the tab's copy once
// the handler at work is done; `pressing()` is told as a press begins.
export function presses(core, roleLists, sheet, { remember, pressing }) {
  const state = {
    result: null, // the result on show, null till the first
    busy: false, // a press is at work (its reports may be on the screen)
  };
  const tellPress = announcer($('PressNews'));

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
  // The press request for a sheet.
  const request = (s) => sheet.request(s, separator(s.rows.map((row) => row.x)));

  // Row n's role handler: acts on the item index of the exact text alone, by the core's rule.
  function roleChange(n) {
    const itemIndex = roleLists[n - 1].indexOf(field('CmbBox', n).value);
    const change = core.roleChange(n, itemIndex);
    for (const [key, name] of [['multiplier', 'XEdit'], ['headCount', 'SumEdit'], ['payment', 'Edit']]) {
      const edit = field(name, n);
      if (change[key] !== null) edit.value = change[key];
      if (change.open[key]) open(edit);
      else lock(edit);
    }
    remember();
  }

  function show(result) {
    showResult(result);
    state.result = result;
    remember();
  }
  function settle(answer) {
    if (answer.billText !== null) $('YenEdit').value = answer.billText;
    // The link carries the sheet as it was pressed, after the bill's rewrite.
    const link = sheet.toLink(readSheet());
    answer.result.shareLink = link === null ? null : location.href.split('#')[0] + '#' + link;
    show(answer.result);
  }

  // お勘定: the reports one after another, then the failure box or the results.
  async function press() {
    if (state.busy) return;
    state.busy = true;
    document.documentElement.dataset.pressing = 'true';
    pressing();
    // The last answer goes, from the summary too: a press that ends in a report has none.
    tellPress('');
    $('ResultSummary').textContent = '';
    try {
      const answer = core.press(request(readSheet()));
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
      state.busy = false;
      delete document.documentElement.dataset.pressing;
    }
  }

  // A link with a sheet: filled in and pressed; a link the page did not make opens
  // the start state with a note.
  function openLink(fragment) {
    const linked = sheet.fromLink(fragment);
    let answer = null;
    if (linked) {
      writeSheet(linked, roleChange);
      answer = core.press(request(readSheet()));
    }
    if (!answer || !answer.result || answer.reports.length > 0 || answer.failure !== null) {
      writeSheet(sheet.start(), roleChange);
      $('LinkNote').textContent = 'リンクの内容を読めませんでした。最初の状態で開きます。';
      $('LinkNote').hidden = false;
      return;
    }
    settle(answer);
  }

  // The tab's own sheet comes back as it was saved (`saved`, as storage.js reads it),
  // whatever its texts hold: it is not a link from anyone.
  function restore(saved) {
    if (saved === null || typeof saved !== 'object') return;
    const kept = sheet.fromSaved(saved.sheet) ?? sheet.fromLink(saved.entries);
    if (!kept) return;
    writeSheet(kept, roleChange);
    if (isResult(saved.result)) show(saved.result);
  }

  // The browser compiles the core's code as it is first called. A sheet settled once,
  // in a worker, leaves the user's first press as quick as the ones after it; its answer
  // goes nowhere. Without a worker it is settled here, once the page is idle.
  function warmUp() {
    const warm = sheet.start();
    warm.bill = '10000';
    Object.assign(warm.rows[0], { x: '1.5', s: '1' });
    Object.assign(warm.rows[1], { x: '1.0', s: '2' });
    const warmed = (settled) => performance.mark('pocheta-warm', { detail: settled });
    const warmHere = () => warmed(core.press(request(warm)).result !== null);
    core.warmUp(request(warm)).then(warmed, () => (window.requestIdleCallback || setTimeout)(warmHere));
  }

  return {
    get result() {
      return state.result;
    },
    roleChange, press, openLink, restore, warmUp,
  };
}
