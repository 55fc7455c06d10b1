// The tab's own copy of the sheet and its last results (sessionStorage): what was typed
// and the results come back through a reload, a step back or forward and a discarded
// tab; any other visit starts as the desktop program does.
import { ROWS } from './sheet.js';

const SAVED = 'pocheta-sheet';

// Whether a saved result has the shape the page shows (the page's own copy, but storage
// outlives the page's version).
export const isResult = (r) =>
  r !== null && typeof r === 'object' &&
  ['totalHeadCount', 'totalCollected', 'balance', 'totalHint', 'balanceHint', 'shareText']
    .every((k) => typeof r[k] === 'string') &&
  (typeof r.shareLink === 'string' || r.shareLink === null) &&
  ['payments', 'roleHints'].every(
    (k) => Array.isArray(r[k]) && r[k].length === ROWS && r[k].every((t) => typeof t === 'string'));

// A new visit does not wait on the storage, whose first use waits on the browser (2-30
// ms during a cold load): the start-up reads it only when returning to the tab's sheet.
function returning() {
  if (document.wasDiscarded) return true;
  const navigation = performance.getEntriesByType('navigation')[0];
  return !navigation || navigation.type === 'reload' || navigation.type === 'back_forward';
}

// The copy of what `snapshot()` gives ({ sheet, result }).
export function tabCopy(snapshot) {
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
      sessionStorage.setItem(SAVED, JSON.stringify(snapshot()));
    } catch {
      // Storage may be off or full: the page works without it.
    }
  }
  // What the tab saved, when the visit returns to it: { sheet, result } as saved, not yet
  // checked; else null.
  function restore() {
    if (!returning()) {
      stale = true;
      (window.requestIdleCallback || setTimeout)(save);
      return null;
    }
    try {
      return JSON.parse(sessionStorage.getItem(SAVED));
    } catch {
      return null;
    }
  }
  // The start-up is done: from now on every change is saved.
  const started = () => {
    restoring = false;
  };
  return { remember, save, restore, started };
}
