// The menus: each row's role list (a list box under the role box, worked by touch,
// mouse and keys) and the Help menu.
import { ROWS } from './sheet.js';
import { $, showModal } from './display.js';

export function initRoleBoxes(items, roleChange) {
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
    // As on the desktop, every pick writes the role's preset, the role the row has included.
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

// The Help menu: a tap outside closes it, Escape closes it and gives the focus back to
// its title; About opens the About box.
export function initHelpMenu() {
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
}
