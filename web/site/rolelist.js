// The role list: the list box under a row's role box, open for one row at a time,
// worked by touch, mouse and keys.

import { ROWS } from './sheet.js';
import { $ } from './display.js';

// The list over rows 1 to 6, whose items `items(n)` gives; a pick writes the item into
// the row's box and runs `roleChange(n)`.
export class RoleList {
  active = null; // the row whose list is open
  highlighted = -1; // the highlighted item, -1 for none

  constructor(items, roleChange) {
    this.items = items;
    this.roleChange = roleChange;
    this.rows = [];
    for (let n = 1; n <= ROWS; n++) {
      const box = $('CmbBox' + n);
      this.rows[n] = { n, box, list: $('CmbBox' + n + 'List'), drop: box.parentElement.querySelector('.drop') };
    }
  }

  open(row) {
    this.close();
    this.active = row;
    row.list.hidden = false;
    row.box.setAttribute('aria-expanded', 'true');
    row.drop.setAttribute('aria-expanded', 'true');
    this.place(true);
    this.highlighted = -1;
    this.highlight(this.items(row.n).indexOf(row.box.value));
  }

  close() {
    if (!this.active) return;
    const { box, list, drop } = this.active;
    box.setAttribute('aria-expanded', 'false');
    drop.setAttribute('aria-expanded', 'false');
    box.removeAttribute('aria-activedescendant');
    list.hidden = true;
    this.active = null;
  }

  highlight(index) {
    const options = this.active.list.children;
    if (this.highlighted >= 0 && options[this.highlighted])
      options[this.highlighted].setAttribute('aria-selected', 'false');
    this.highlighted = index;
    if (index >= 0 && options[index]) {
      const option = options[index];
      const list = this.active.list;
      option.setAttribute('aria-selected', 'true');
      // Scrolls the list alone: a moving page would put another item under the finger.
      if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
      else if (option.offsetTop + option.offsetHeight > list.scrollTop + list.clientHeight)
        list.scrollTop = option.offsetTop + option.offsetHeight - list.clientHeight;
      this.active.box.setAttribute('aria-activedescendant', option.id);
    }
  }

  // The list fits the visible part of the screen (what a keyboard leaves of it):
  // below its box, or above it where there is more room there. `scroll`: the page may
  // scroll to make room.
  place(scroll) {
    const { box, list } = this.active;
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
  }

  // The item at `index` picked from the open list.
  pick(index) {
    const { n, box } = this.active;
    this.close();
    // As on the desktop, every pick writes the role's preset, the role the row has included.
    box.value = this.items(n)[index];
    this.roleChange(n);
  }

  // A key in row's role box: ↓ and ↑ open the list or move in it (Alt opens it always),
  // Enter picks, Escape closes.
  key(row, e) {
    const count = this.items(row.n).length;
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      if (e.altKey || this.active !== row) {
        this.open(row);
        return;
      }
      const step = e.key === 'ArrowDown' ? 1 : -1;
      this.highlight(Math.min(count - 1, Math.max(0, this.highlighted + step)));
    } else if (e.key === 'Enter' && this.active === row) {
      e.preventDefault();
      if (this.highlighted >= 0) this.pick(this.highlighted);
      else this.close();
    } else if (e.key === 'Escape' && this.active === row) {
      e.preventDefault();
      this.close();
    }
  }
}
