// Called by the phone test through the extension's worker: the browser's own discard,
// the one it applies to a background tab when memory runs short, then the tab brought
// back to the front, which loads it again.
self.discardTab = async (url) => {
  const [tab] = await chrome.tabs.query({ url });
  const discarded = await chrome.tabs.discard(tab.id);
  return { discarded: discarded.discarded, id: discarded.id };
};
self.showTab = async (id) => {
  await chrome.tabs.update(id, { active: true });
};
