// The page's side of the main window: it holds the controls and calls the core
// (core.js) for everything the desktop program computes.
'use strict';

const ROWS = 6;
const $ = (id) => document.getElementById(id);

function rowMarkup(n) {
  const top = 56 + 24 * (n - 1);
  const yenTop = 8 + [50, 74, 98, 122, 148, 172][n - 1];
  return `<div class="row" id="Row${n}" role="group" aria-label="メンバー ${n}" style="--top:${top}px;--yen-top:${yenTop}px">
<div class="combo"><input id="CmbBox${n}" role="combobox" aria-expanded="false" aria-controls="RoleList" aria-autocomplete="none" aria-label="メンバー ${n} の役割" aria-describedby="CmbBox${n}Hint" autocomplete="off" spellcheck="false"><button type="button" class="drop" tabindex="-1" aria-label="メンバー ${n} の役割の一覧">▼</button></div>
<span id="CmbBox${n}Hint" class="hint" role="tooltip" hidden></span>
<span class="field-caption cap-x" aria-hidden="true">倍率</span><span class="field-caption cap-s" aria-hidden="true">人数</span><span class="field-caption cap-c" aria-hidden="true">加算除外</span><span class="field-caption cap-p" aria-hidden="true">お支払い金額</span>
<input id="XEdit${n}" class="x-edit" value="0.0" inputmode="decimal" autocomplete="off" spellcheck="false" autocapitalize="off" aria-label="メンバー ${n} の倍率">
<input id="SumEdit${n}" class="sum-edit" value="0" inputmode="numeric" autocomplete="off" spellcheck="false" autocapitalize="off" aria-label="メンバー ${n} の人数">
<label class="check"><input type="checkbox" id="CheckBox${n}" aria-label="メンバー ${n} を丸め時の加算除外にする"></label>
<span class="yen" id="Label${8 + n}" aria-hidden="true">￥</span>
<input id="Edit${n}" class="pay-edit locked" value="0" disabled inputmode="numeric" autocomplete="off" spellcheck="false" aria-label="メンバー ${n} のお支払い金額（円）">
</div>`;
}

// Open fields take typing; locked fields only show what the program wrote.
function open(edit) {
  edit.disabled = false;
  edit.classList.remove('locked');
}
function lock(edit) {
  edit.disabled = true;
  edit.classList.add('locked');
}

// A modal dialog that resolves once it is closed, by OK or otherwise.
function showModal(dialog) {
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(), { once: true });
    dialog.showModal();
  });
}

function initHints() {
  // Hints float over the page, so they live at its top level.
  let shown = null;
  const place = (control, hint) => {
    const box = control.getBoundingClientRect();
    hint.style.left = Math.max(0, box.left + window.scrollX) + 'px';
    hint.style.top = box.bottom + window.scrollY + 4 + 'px';
    const overflow = hint.getBoundingClientRect().right - document.documentElement.clientWidth;
    if (overflow > 0) hint.style.left = Math.max(0, parseFloat(hint.style.left) - overflow - 4) + 'px';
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
    document.body.append($(control.getAttribute('aria-describedby')));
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

function initRoleBoxes(core, roleChange) {
  const list = $('RoleList');
  let active = null; // the role box whose list is open
  let highlighted = -1;

  const items = (n) => core.roleLists[n === 1 ? 0 : 1];
  const close = () => {
    if (!active) return;
    active.setAttribute('aria-expanded', 'false');
    active.removeAttribute('aria-activedescendant');
    list.hidden = true;
    active = null;
  };
  const highlight = (index) => {
    const options = list.children;
    if (highlighted >= 0 && options[highlighted]) options[highlighted].setAttribute('aria-selected', 'false');
    highlighted = index;
    if (index >= 0 && options[index]) {
      const option = options[index];
      option.setAttribute('aria-selected', 'true');
      // Scrolls the list alone: a moving page would put another item under the finger.
      if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
      else if (option.offsetTop + option.offsetHeight > list.scrollTop + list.clientHeight)
        list.scrollTop = option.offsetTop + option.offsetHeight - list.clientHeight;
      active.setAttribute('aria-activedescendant', options[index].id);
    }
  };
  const openList = (box, n) => {
    close();
    active = box;
    list.replaceChildren(
      ...items(n).map((text, i) => {
        const li = document.createElement('li');
        li.id = 'RoleItem' + i;
        li.role = 'option';
        li.textContent = text;
        li.setAttribute('aria-selected', 'false');
        return li;
      }),
    );
    list.dataset.row = n;
    const where = box.getBoundingClientRect();
    list.style.left = where.left + window.scrollX + 'px';
    list.style.top = where.bottom + window.scrollY + 'px';
    list.style.minWidth = where.width + 'px';
    list.hidden = false;
    box.setAttribute('aria-expanded', 'true');
    highlighted = -1;
    highlight(items(n).indexOf(box.value));
  };
  const pick = (index) => {
    const box = active;
    const n = Number(list.dataset.row);
    close();
    box.value = items(n)[index];
    box.focus();
    roleChange(n);
  };
  list.addEventListener('pointerdown', (e) => e.preventDefault()); // keep the focus in the box
  list.addEventListener('click', (e) => {
    const li = e.target.closest('li');
    if (li && active) pick([...list.children].indexOf(li));
  });

  for (let n = 1; n <= ROWS; n++) {
    const box = $('CmbBox' + n);
    box.value = items(n)[0]; // as at start-up: no role handler runs
    box.addEventListener('input', () => {
      close();
      roleChange(n);
    });
    box.addEventListener('keydown', (e) => {
      const count = items(n).length;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        if (e.altKey || active !== box) {
          openList(box, n);
          return;
        }
        const step = e.key === 'ArrowDown' ? 1 : -1;
        highlight(Math.min(count - 1, Math.max(0, highlighted + step)));
      } else if (e.key === 'Enter' && active === box) {
        e.preventDefault();
        if (highlighted >= 0) pick(highlighted);
        else close();
      } else if (e.key === 'Escape' && active === box) {
        e.preventDefault();
        close();
      }
    });
    box.addEventListener('blur', close);
    const drop = box.parentElement.querySelector('.drop');
    drop.addEventListener('pointerdown', (e) => e.preventDefault()); // the focus stays in the box
    drop.addEventListener('click', () => {
      if (active === box) close();
      else {
        box.focus({ preventScroll: true });
        openList(box, n);
      }
    });
  }
  window.addEventListener('resize', close);
}

async function start() {
  $('Rows').innerHTML = Array.from({ length: ROWS }, (_, i) => rowMarkup(i + 1)).join('');
  const core = await PochetaCore.load('pocheta-core.wasm');
  const field = (name, n) => $(name + n);
  let shareText = null;
  let busy = false;
  // The user's regional decimal separator, as the desktop program reads it.
  const decimalSeparator =
    new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value || '.';

  // Row n's role handler: acts on the item index of the exact text alone.
  function roleChange(n) {
    const multiplier = field('XEdit', n);
    const headCount = field('SumEdit', n);
    const payment = field('Edit', n);
    const itemIndex = core.roleLists[n === 1 ? 0 : 1].indexOf(field('CmbBox', n).value);
    const role = core.lookupRole(n, itemIndex);
    if (role.kind === 'contribution') {
      // The contributed sum is typed into the payment field, which keeps its text.
      multiplier.value = role.multiplier;
      headCount.value = role.headCount;
      lock(multiplier);
      lock(headCount);
      open(payment);
      return;
    }
    if (role.kind === 'preset') {
      multiplier.value = role.multiplier;
      headCount.value = role.headCount;
      payment.value = role.payment;
    }
    open(multiplier);
    open(headCount);
    lock(payment);
  }

  function requestFields() {
    const rows = (name, read) => Array.from({ length: ROWS }, (_, i) => read(field(name, i + 1)));
    const rounding = document.querySelector('input[name="ZanRadioGp"]:checked').value;
    const itemIndex1 = core.roleLists[0].indexOf($('CmbBox1').value);
    return [
      rounding,
      String(itemIndex1),
      decimalSeparator,
      $('YenEdit').value,
      ...rows('XEdit', (e) => e.value),
      ...rows('SumEdit', (e) => e.value),
      ...rows('CheckBox', (e) => (e.checked ? '1' : '')),
      $('Edit1').value,
      ...rows('CmbBox', (e) => e.value),
    ];
  }

  function showSettlement(result) {
    for (let n = 1; n <= ROWS; n++) field('Edit', n).value = result.payments[n - 1];
    $('ZeninEdit').value = result.totalHeadCount;
    $('KeiYenEdit').value = result.totalCollected;
    $('NowZanEdit').value = result.balance;
    for (let n = 1; n <= ROWS; n++) $('CmbBox' + n + 'Hint').textContent = result.roleHints[n - 1];
    $('TotalLabelHint').textContent = result.totalHint;
    $('ZanLabelHint').textContent = result.balanceHint;
    shareText = result.shareText;
    $('CopyResults').disabled = false;
    $('ShareResults').disabled = false;
  }

  async function calcClick() {
    if (busy) return;
    busy = true;
    document.documentElement.dataset.pressing = 'true';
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
        showSettlement(answer.result);
      }
    } finally {
      busy = false;
      delete document.documentElement.dataset.pressing;
    }
  }

  function status(text) {
    $('ShareStatus').textContent = text;
  }

  $('CalcBitBtn').addEventListener('click', calcClick);
  document.addEventListener('pointerdown', (e) => {
    if (!$('Help1').contains(e.target)) $('Help1').open = false;
  });
  $('About1').addEventListener('click', () => {
    $('Help1').open = false;
    showModal($('AboutBox'));
  });
  // Escape does nothing in the error box and the About box: neither has a cancel button.
  for (const id of ['ErrDlg', 'AboutBox']) $(id).addEventListener('cancel', (e) => e.preventDefault());
  $('CopyResults').addEventListener('click', async () => {
    if (shareText === null) return;
    try {
      await navigator.clipboard.writeText(shareText);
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
        await navigator.share({ title: 'Pocheta', text: shareText });
      } catch {
        // The user closed the share sheet.
      }
    });
  }
  initRoleBoxes(core, roleChange);
  initHints();
  $('CalcBitBtn').disabled = false;
  $('YenEdit').focus({ preventScroll: true });
  document.documentElement.dataset.ready = 'true';
  performance.mark('pocheta-ready');
}

start().catch((error) => {
  document.documentElement.dataset.ready = 'failed';
  console.error(error);
});

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}
