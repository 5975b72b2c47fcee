/*
 * Holds a script block that highlights search hits in a page and exposes its functions on window.
 * Each search first removes the earlier highlights, then collects the text nodes before changing
 * any, since replacing nodes during the walk would disturb the walker. Each node is searched
 * alone, so a phrase split across elements is not found. The first hit is scrolled into view, and
 * the result counts changed text nodes, not hits: two hits in one node give 1.
 */
#include "ui/drawers/ManualSearchScript.h"

// The term is compiled as a case-insensitive regular expression: a.c also finds abc, and a pattern
// that does not compile returns 0 with the old highlights already gone.
const juce::String& manualSearchScript()
{
    // Built once and handed out by reference. Keep the text ASCII, since juce::String asserts on
    // other characters in a plain literal.
    static const juce::String script (R"js(<script>
(function () {
  var hitClass = 'manual-search-hit';

  // Only the highlights this script made are removed; the parent is normalised so the text
  // nodes it split merge again.
  function clearHighlights() {
    var marks = document.querySelectorAll('mark.' + hitClass);
    for (var i = 0; i < marks.length; ++i) {
      var mark = marks[i];
      var parent = mark.parentNode;
      if (!parent)
        continue;
      parent.replaceChild(document.createTextNode(mark.textContent), mark);
      parent.normalize();
    }
  }

  function searchManual(term) {
    clearHighlights();
    if (!term)
      return 0;

    var pattern;
    try {
      pattern = new RegExp(term, 'gi');
    } catch (e) {
      return 0;
    }

    var root = document.querySelector('.docs-content') || document.body;
    if (!root)
      return 0;

    var nodes = [];
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, null);
    while (walker.nextNode()) {
      var owner = walker.currentNode.parentNode;
      if (owner && /^(SCRIPT|STYLE|NOSCRIPT|TEXTAREA)$/i.test(owner.nodeName))
        continue;
      nodes.push(walker.currentNode);
    }

    var changed = 0;
    for (var n = 0; n < nodes.length; ++n) {
      var node = nodes[n];
      var text = node.nodeValue;
      var holder = null;
      var last = 0;
      var match;
      pattern.lastIndex = 0;
      while ((match = pattern.exec(text)) !== null) {
        if (match[0].length === 0) {
          pattern.lastIndex += 1; // an empty match would never move on
          continue;
        }
        if (!holder)
          holder = document.createElement('span');
        if (match.index > last)
          holder.appendChild(document.createTextNode(text.slice(last, match.index)));
        var mark = document.createElement('mark');
        mark.className = hitClass;
        mark.textContent = match[0];
        holder.appendChild(mark);
        last = match.index + match[0].length;
      }
      if (!holder)
        continue;
      if (last < text.length)
        holder.appendChild(document.createTextNode(text.slice(last)));
      node.parentNode.replaceChild(holder, node);
      ++changed;
    }

    var first = document.querySelector('mark.' + hitClass);
    if (first)
      first.scrollIntoView({ behavior: 'smooth', block: 'center' });
    return changed;
  }

  window.searchManual = searchManual;
  window.clearHighlights = clearHighlights;
  window.juceSearchManual = searchManual;
})();
</script>
)js");
    return script;
}
