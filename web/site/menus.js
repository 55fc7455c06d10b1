// The menus: each row's role list (rolelist.js) as its role box and ▼ work it, and the
// Help menu.
import { ROWS } from './sheet.js';
import { $, showModal } from './display.js';
import { RoleList } from './rolelist.js';

// Each row's role box and ▼ work the one role list.
export function initRoleBoxes(items, roleChange) {
  const roles = new RoleList(items, roleChange);
  for (let n = 1; n <= ROWS; n++) {
    const row = roles.rows[n];
    const { box, list, drop } = row;
    list.addEventListener('pointerdown', (e) => e.preventDefault()); // the focus stays where it is
    list.addEventListener('click', (e) => {
      const li = e.target.closest('li');
      if (li && roles.active === row) roles.pick([...list.children].indexOf(li));
    });
    box.addEventListener('input', () => {
      roles.close();
      roleChange(n);
    });
    box.addEventListener('keydown', (e) => roles.key(row, e));
    box.parentElement.addEventListener('focusout', (e) => {
      if (roles.active === row && !box.parentElement.contains(e.relatedTarget)) roles.close();
    });
    // A mouse leaves the focus in the text, as the desktop does; a finger gives it to
    // ▼ itself, so no keyboard comes up over the list.
    let byMouse = true;
    drop.addEventListener('pointerdown', (e) => {
      byMouse = e.pointerType === 'mouse';
      if (byMouse) e.preventDefault();
    });
    drop.addEventListener('click', () => {
      if (roles.active === row) {
        roles.close();
        return;
      }
      (byMouse ? box : drop).focus({ preventScroll: true });
      roles.open(row);
    });
  }
  // A keyboard coming up or a turn of the phone keeps the list open, fitted again.
  const refit = () => {
    if (roles.active) roles.place(false);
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
