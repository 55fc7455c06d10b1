// お会計 keeps its text selected, as on the desktop, until the user presses a key or
// touches the page (the page's data-touched), so that the first digits typed replace it.
// It has the focus from its autofocus at the first frame, before the page's scripts
// have come: the page's first script (head.js) watches from then on.

const touched = () => 'touched' in document.documentElement.dataset;

// Selects お会計's text while it has the focus and the user has not begun.
export const selectBill = (edit) => !touched() && document.activeElement === edit && edit.select();

// From the page's head: selects the text when the focus comes, and marks the page touched
// at the first key or touch. WebKit puts the caret at the start once the focus events are
// done, so the text is selected again after them, or at the latest when the first key
// comes.
export function keepBillSelected() {
  for (const type of ['keydown', 'pointerdown'])
    addEventListener(type, (e) => {
      if (type === 'keydown' && e.target.id === 'YenEdit') selectBill(e.target);
      document.documentElement.dataset.touched = '';
    }, { capture: true, once: true });
  addEventListener('focusin', (e) => {
    if (e.target.id !== 'YenEdit') return;
    selectBill(e.target);
    setTimeout(selectBill, 0, e.target);
  }, { capture: true, once: true });
}
