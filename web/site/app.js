// The page's side of the main window: it holds the controls and calls the core
// (core.js) for everything the desktop program computes. The rows and their role
// lists come in the page as served (written at build time from the core's lists).
'use strict';

const ROWS = 6;
const $ = (id) => document.getElementById(id);

// Open fields take typing; locked fields only show what the program wrote.
function open(edit) {
  edit.disabled = false;
  edit.classList.remove('locked');
}
function lock(edit) {
  edit.disabled = true;
  edit.classList.add('locked');
}

// A modal dialog that resolves once it is closed, by OK or otherwise; the focus then
// goes back to what opened it.
function showModal(dialog, opener = document.activeElement) {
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

function initHints() {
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
function initTapSelect() {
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

function initRoleBoxes(items, roleChange) {
  let active = null; // the row whose list is open
  let highlighted = -1;
  const rows = [];
  for (let n = 1; n <= ROWS; n++) {
    const box = $('CmbBox' + n);
    rows[n] = { n, box, list: $('CmbBox' + n + 'List'), drop: box.parentElement.querySelector('.drop') };
  }

  const close = () => {
    if (!active) return;
    const { box, list, drop } = active;
    box.setAttribute('aria-expanded', 'false');
    drop.setAttribute('aria-expanded', 'false');
    box.removeAttribute('aria-activedescendant');
    list.hidden = true;
    active = null;
  };
  const highlight = (index) => {
    const options = active.list.children;
    if (highlighted >= 0 && options[highlighted]) options[highlighted].setAttribute('aria-selected', 'false');
    highlighted = index;
    if (index >= 0 && options[index]) {
      const option = options[index];
      const list = active.list;
      option.setAttribute('aria-selected', 'true');
      // Scrolls the list alone: a moving page would put another item under the finger.
      if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
      else if (option.offsetTop + option.offsetHeight > list.scrollTop + list.clientHeight)
        list.scrollTop = option.offsetTop + option.offsetHeight - list.clientHeight;
      active.box.setAttribute('aria-activedescendant', option.id);
    }
  };
  // The list fits the visible part of the screen (what a keyboard leaves of it):
  // below its box, or above it where there is more room there.
  const place = (scroll) => {
    const { box, list } = active;
    const view = window.visualViewport;
    const viewTop = view ? view.offsetTop : 0;
    const viewBottom = viewTop + (view ? view.height : window.innerHeight);
    list.classList.remove('above');
    list.style.maxHeight = '';
    const wanted = Math.min(list.offsetHeight, 3 * (list.firstElementChild?.offsetHeight || 16) + 2);
    let where = box.getBoundingClientRect();
    if (scroll && Math.max(viewBottom - where.bottom, where.top - viewTop) - 4 < wanted) {
      window.scrollBy(0, where.top - viewTop - 8);
      where = box.getBoundingClientRect();
    }
    const below = viewBottom - where.bottom - 4;
    const above = where.top - viewTop - 4;
    if (list.offsetHeight > below && above > below) list.classList.add('above');
    const room = Math.max(below, above);
    if (list.offsetHeight > room) list.style.maxHeight = Math.max(0, Math.floor(room)) + 'px';
  };
  const openList = (row) => {
    close();
    active = row;
    row.list.hidden = false;
    row.box.setAttribute('aria-expanded', 'true');
    row.drop.setAttribute('aria-expanded', 'true');
    place(true);
    highlighted = -1;
    highlight(items(row.n).indexOf(row.box.value));
  };
  const pick = (index) => {
    const { n, box } = active;
    close();
    // The role it already has is no change: the row keeps what was typed in it.
    if (box.value === items(n)[index]) return;
    box.value = items(n)[index];
    roleChange(n);
  };

  for (let n = 1; n <= ROWS; n++) {
    const row = rows[n];
    const { box, list, drop } = row;
    list.addEventListener('pointerdown', (e) => e.preventDefault()); // the focus stays where it is
    list.addEventListener('click', (e) => {
      const li = e.target.closest('li');
      if (li && active === row) pick([...list.children].indexOf(li));
    });
    box.addEventListener('input', () => {
      close();
      roleChange(n);
    });
    box.addEventListener('keydown', (e) => {
      const count = items(n).length;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        if (e.altKey || active !== row) {
          openList(row);
          return;
        }
        const step = e.key === 'ArrowDown' ? 1 : -1;
        highlight(Math.min(count - 1, Math.max(0, highlighted + step)));
      } else if (e.key === 'Enter' && active === row) {
        e.preventDefault();
        if (highlighted >= 0) pick(highlighted);
        else close();
      } else if (e.key === 'Escape' && active === row) {
        e.preventDefault();
        close();
      }
    });
    box.parentElement.addEventListener('focusout', (e) => {
      if (active === row && !box.parentElement.contains(e.relatedTarget)) close();
    });
    // A mouse leaves the focus in the text, as the desktop does; a finger gives it to
    // ▼ itself, so no keyboard comes up over the list.
    let byMouse = true;
    drop.addEventListener('pointerdown', (e) => {
      byMouse = e.pointerType === 'mouse';
      if (byMouse) e.preventDefault();
    });
    drop.addEventListener('click', () => {
      if (active === row) {
        close();
        return;
      }
      (byMouse ? box : drop).focus({ preventScroll: true });
      openList(row);
    });
  }
  // A keyboard coming up or a turn of the phone keeps the list open, fitted again.
  const refit = () => {
    if (active) place(false);
  };
  window.addEventListener('resize', refit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
}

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
  const core = await PochetaCore.load(coreBytes());
  const field = (name, n) => $(name + n);
  // Each row's role list and the default rounding as served: written from the core's own
  // at build time, so the start-up need not ask the core for them.
  const roleLists = [];
  for (let n = 1; n <= ROWS; n++)
    roleLists[n] = [...$(`CmbBox${n}List`).children].map((item) => item.textContent);
  const items = (n) => roleLists[n];
  const defaultRounding = [...document.querySelectorAll('input[name="ZanRadioGp"]')]
    .find((choice) => choice.defaultChecked).value;
  const startRole = (n) => items(n)[0];
  let shareText = null;
  let shareLink = null;
  let lastResult = null;
  let busy = false;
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

  // The press's fields for a sheet, in the core's order.
  function pressFields(sheet) {
    const rows = (key) => sheet.rows.map((row) => row[key]);
    const multipliers = rows('x');
    return [
      sheet.round,
      String(items(1).indexOf(sheet.rows[0].role)),
      separator(multipliers),
      sheet.bill,
      ...multipliers,
      ...rows('s'),
      ...sheet.rows.map((row) => (row.e ? '1' : '')),
      sheet.rows[0].p,
      ...rows('role'),
    ];
  }
  const requestFields = () => pressFields(readSheet());

  // The sheet: what the user enters, as the share link and the tab's saved copy carry it.
  const startSheet = () => ({
    bill: '0',
    round: defaultRounding,
    rows: Array.from({ length: ROWS }, (_, i) => ({ role: startRole(i + 1), x: '0.0', s: '0', e: false, p: '0' })),
  });
  function readSheet() {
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
  function writeSheet(sheet) {
    $('YenEdit').value = sheet.bill;
    document.querySelector(`input[name="ZanRadioGp"][value="${sheet.round}"]`).checked = true;
    sheet.rows.forEach((row, i) => {
      const n = i + 1;
      field('CmbBox', n).value = row.role;
      roleChange(n); // the row's fields open or lock as the role has them
      field('XEdit', n).value = row.x;
      field('SumEdit', n).value = row.s;
      field('CheckBox', n).checked = row.e;
      field('Edit', n).value = row.p;
    });
  }
  // As URL parameters: v=1, b (bill), r (rounding index), then for each row n that is
  // not as it starts cN (role), xN, sN, eN=1 (left out of the top-up), pN (payment).
  function sheetParams(sheet) {
    const params = new URLSearchParams({ v: '1', b: sheet.bill, r: sheet.round });
    const blank = startSheet();
    sheet.rows.forEach((row, i) => {
      const n = i + 1;
      if (JSON.stringify(row) === JSON.stringify(blank.rows[i])) return;
      params.set('c' + n, row.role);
      params.set('x' + n, row.x);
      params.set('s' + n, row.s);
      if (row.e) params.set('e' + n, '1');
      if (row.p !== '0') params.set('p' + n, row.p);
    });
    return params.toString();
  }
  // Parameters come from a link, that is from anyone: anything but the exact form above,
  // within modest lengths, is refused whole.
  function parseSheet(text) {
    if (typeof text !== 'string' || text.length > 8000) return null;
    const params = new URLSearchParams(text);
    const seen = new Set();
    for (const [key, value] of params) {
      if (!/^(?:[vbr]|[cxsep][1-6])$/.test(key) || seen.has(key)) return null;
      if (value.length > 64 || /[\u0000-\u001f\u007f-\u009f]/.test(value)) return null;
      seen.add(key);
    }
    if (params.get('v') !== '1' || !/^[0-4]$/.test(params.get('r') ?? '')) return null;
    const sheet = startSheet();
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

  // The tab keeps what was typed and the last results through a reload, a step back or
  // forward and a discarded tab; any other visit starts as the desktop program does.
  const SAVED = 'pocheta-sheet';
  let restoring = true;
  let saving = false;
  // A new visit in a tab that still holds an earlier visit's sheet: dropped once the page
  // is up, or with the first save, so that a reload does not bring it back.
  let stale = false;
  // Saves once the handler at work is done: typing and pressing wait for no storage.
  function remember() {
    if (restoring || saving) return;
    saving = true;
    setTimeout(save, 0);
  }
  function save() {
    if (stale) {
      stale = false;
      try {
        sessionStorage.removeItem(SAVED);
      } catch {
        // Storage is off: there is nothing to drop.
      }
    }
    if (!saving) return;
    saving = false;
    try {
      sessionStorage.setItem(SAVED, JSON.stringify({ entries: sheetParams(readSheet()), result: lastResult }));
    } catch {
      // Storage may be off or full: the page works without it.
    }
  }
  const isResult = (r) =>
    r !== null && typeof r === 'object' &&
    ['totalHeadCount', 'totalCollected', 'balance', 'totalHint', 'balanceHint', 'shareText', 'shareLink']
      .every((k) => typeof r[k] === 'string') &&
    ['payments', 'roleHints'].every(
      (k) => Array.isArray(r[k]) && r[k].length === ROWS && r[k].every((t) => typeof t === 'string'));
  // A new visit does not wait on the storage, whose first use waits on the browser (2-30
  // ms during a cold load): the start-up reads it only when returning to the tab's sheet.
  function returning() {
    if (document.wasDiscarded) return true;
    const navigation = performance.getEntriesByType('navigation')[0];
    return !navigation || navigation.type === 'reload' || navigation.type === 'back_forward';
  }
  function restore() {
    if (!returning()) {
      stale = true;
      (window.requestIdleCallback || setTimeout)(save);
      return;
    }
    let saved = null;
    try {
      saved = JSON.parse(sessionStorage.getItem(SAVED));
    } catch {
      return;
    }
    const sheet = saved && parseSheet(saved.entries);
    if (!sheet) return;
    writeSheet(sheet);
    if (isResult(saved.result)) showSettlement(saved.result);
  }

  function showSettlement(result) {
    for (let n = 1; n <= ROWS; n++) field('Edit', n).value = result.payments[n - 1];
    $('ZeninEdit').value = result.totalHeadCount;
    $('KeiYenEdit').value = result.totalCollected;
    $('NowZanEdit').value = result.balance;
    for (let n = 1; n <= ROWS; n++) $('CmbBox' + n + 'Hint').textContent = result.roleHints[n - 1];
    $('TotalLabelHint').textContent = result.totalHint;
    $('ZanLabelHint').textContent = result.balanceHint;
    // The answer beside the button, in the share text's order; read out as it changes.
    $('ResultSummary').textContent = result.shareText;
    shareText = result.shareText;
    shareLink = result.shareLink;
    $('CopyResults').disabled = false;
    $('ShareResults').disabled = false;
    lastResult = result;
    remember();
  }
  function settle(answer) {
    if (answer.billText !== null) $('YenEdit').value = answer.billText;
    // The link carries the sheet as it was pressed, after the bill's rewrite.
    answer.result.shareLink = location.href.split('#')[0] + '#' + sheetParams(readSheet());
    showSettlement(answer.result);
  }

  // A link with a sheet: filled in and pressed; a link the page did not make opens
  // the start state with a note.
  function openLink(fragment) {
    const sheet = parseSheet(fragment);
    let answer = null;
    if (sheet) {
      writeSheet(sheet);
      answer = core.press(requestFields());
    }
    if (!answer || !answer.result || answer.reports.length > 0 || answer.failure !== null) {
      writeSheet(startSheet());
      $('LinkNote').textContent = 'リンクの内容を読めませんでした。最初の状態で開きます。';
      $('LinkNote').hidden = false;
      return;
    }
    settle(answer);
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
      const answer = core.press(requestFields());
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

  // A screen reader is told every message, even one that repeats the last (a second press
  // with the same answer, a second copy). The region is emptied at once and written a
  // moment later, once the browser has passed the empty region on; and as a screen reader
  // drops a message that is word for word the last one, every other message ends in a
  // no-break space, which is not read.
  function announcer(region) {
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
  const tellPress = announcer($('PressNews'));
  const tellStatus = announcer($('ShareStatus'));

  let statusTimer = 0;
  function status(text) {
    clearTimeout(statusTimer);
    tellStatus(text);
    if (text) statusTimer = setTimeout(() => status(''), 4000);
  }

  $('CalcBitBtn').addEventListener('click', calcClick);
  const helpMenu = $('Help1');
  const helpTitle = helpMenu.querySelector('summary');
  document.addEventListener('pointerdown', (e) => {
    if (!helpMenu.contains(e.target)) helpMenu.open = false;
  });
  helpMenu.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && helpMenu.open) {
      e.preventDefault();
      helpMenu.open = false;
      helpTitle.focus();
    }
  });
  $('About1').addEventListener('click', () => {
    helpMenu.open = false;
    showModal($('AboutBox'), helpTitle);
  });
  // Escape does nothing in the error box and the About box: neither has a cancel button.
  for (const id of ['ErrDlg', 'AboutBox']) $(id).addEventListener('cancel', (e) => e.preventDefault());
  $('CopyResults').addEventListener('click', async () => {
    if (shareText === null) return;
    try {
      await navigator.clipboard.writeText(shareText + '\n' + shareLink);
      status('コピーしました');
    } catch {
      status('コピーできませんでした');
    }
  });
  if (typeof navigator.share === 'function') {
    $('ShareResults').hidden = false;
    $('ShareResults').addEventListener('click', async () => {
      if (shareText === null) return;
      try {
        await navigator.share({ title: 'Pocheta', text: shareText, url: shareLink });
      } catch {
        // The user closed the share sheet.
      }
    });
  }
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
  restoring = false;
  if (fragment) remember(); // the link's sheet is this tab's from now on
  window.addEventListener('pagehide', save);
  // Another link opened in this tab: read afresh, as a link is.
  window.addEventListener('hashchange', () => {
    if (location.hash.length > 1) location.reload();
  });

  // お会計 has the focus from its autofocus, given at the first frame: focusing it here
  // would lay the whole page out at once, and take the focus from a field the user
  // may already have tapped. The page's first script selects its text when that focus
  // comes; where it came before the entries were restored, their text is selected
  // here, so the first digits typed replace it; not once the user has begun.
  const bill = $('YenEdit');
  if (!touched && document.activeElement === bill) bill.select();
  $('CalcBitBtn').disabled = false;
  document.documentElement.dataset.ready = 'true';
  performance.mark('pocheta-ready');

  // The browser compiles the core's code as it is first called. A sheet settled once,
  // in a worker, leaves the user's first press as quick as the ones after it; its answer
  // goes nowhere. Without a worker it is settled here, once the page is idle.
  const warm = startSheet();
  warm.bill = '10000';
  Object.assign(warm.rows[0], { x: '1.5', s: '1' });
  Object.assign(warm.rows[1], { x: '1.0', s: '2' });
  const warmed = (settled) => performance.mark('pocheta-warm', { detail: settled });
  const warmHere = () => warmed(core.press(pressFields(warm)).result !== null);
  core.warmUp(pressFields(warm)).then(warmed, () => (window.requestIdleCallback || setTimeout)(warmHere));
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
