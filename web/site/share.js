// Sending the results on: the copy button puts the share text and the sheet's link on
// the clipboard, and where the browser has a share sheet (a phone's) the share button
// hands both to it. What happened is said in the status line beside them.

import { $, announcer } from './display.js';

// What the page says where a sheet cannot go into a link (a field over a link's length,
// or a control character): the text goes alone.
const COPIED_NO_LINK = 'コピーしました（この入力はリンクにできないため、リンクは付けていません）';
const SHARED_NO_LINK = 'この入力はリンクにできないため、リンクなしで送ります';

// The buttons, for the result `current()` gives (null before the first). Gives `clear()`,
// which empties the status line.
export function initShare(current) {
  const tellStatus = announcer($('ShareStatus'));
  let statusTimer = 0;
  function status(text) {
    clearTimeout(statusTimer);
    tellStatus(text);
    if (text) statusTimer = setTimeout(() => status(''), 4000);
  }

  $('CopyResults').addEventListener('click', async () => {
    const result = current();
    if (result === null) return;
    const { shareText, shareLink } = result;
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
      const result = current();
      if (result === null) return;
      const { shareText, shareLink } = result;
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
  return { clear: () => status('') };
}
