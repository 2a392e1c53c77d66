// The game's help window, made on the first request for help: a dialog with
// a caption and close button, a tool bar (Contents, Back, Forward), three tabs
// (the contents as a tree, the index as a list under a word box, a search box
// with its results) and the page itself in a frame. Everything is a real
// element with its role, and every part can be reached and worked with the
// keyboard. Its look is helpwindow.css.
//
// The contents and the keywords come from the help project; the search reads
// the pages themselves, section by section, the first time it is used.
//
// window.bamsoHelpWindow.show(page, finder) opens it at a page ("story.html",
// maybe with "#part"), or with the contents beside the page being read when
// `finder`; close() hides it and gives the focus back.
'use strict';

window.bamsoHelpWindow = (function () {
  let made = null;

  const build = function() {
    const folder = "help/";
    const h = {page: "", back: [], forward: [], returnFocus: null, sections: null, pages: []};

    const make = function(tag, attributes, parent) {
        const e = document.createElement(tag);
        for (const name in attributes) {
            if (name === "text") e.textContent = attributes[name];
            else e.setAttribute(name, attributes[name]);
        }
        if (parent) parent.appendChild(e);
        return e;
    };

    const dialog = make("div", {id: "bamso-help", role: "dialog", "aria-modal": "false",
                                "aria-labelledby": "bamso-help-title"}, document.body);
    dialog.hidden = true;
    const caption = make("div", {class: "help-caption"}, dialog);
    make("span", {id: "bamso-help-title", text: "Zovazo Bamso Help"}, caption);
    const closeButton = make("button", {type: "button", "aria-label": "Close the help", text: "x"}, caption);
    const tools = make("div", {class: "help-tools", role: "toolbar", "aria-label": "Help pages"}, dialog);
    const homeButton = make("button", {type: "button", text: "Contents"}, tools);
    const backButton = make("button", {type: "button", text: "Back"}, tools);
    const forwardButton = make("button", {type: "button", text: "Forward"}, tools);
    const main = make("div", {class: "help-main"}, dialog);
    const side = make("div", {class: "help-side"}, main);
    const tabList = make("div", {role: "tablist", "aria-label": "Find a topic"}, side);
    const frame = make("iframe", {title: "Help page", id: "bamso-help-page"}, main);
    const error = make("div", {class: "help-error", role: "alert"}, main);
    error.hidden = true;

    const tabs = [];
    const addTab = function(name) {
        const id = "bamso-help-" + name.toLowerCase();
        const tab = make("button", {type: "button", role: "tab", id: id + "-tab", "aria-controls": id,
                                    "aria-selected": "false", tabindex: "-1", text: name}, tabList);
        const panel = make("div", {role: "tabpanel", id: id, "aria-labelledby": id + "-tab"}, side);
        panel.hidden = true;
        tabs.push({tab: tab, panel: panel});
        tab.addEventListener("click", function() { h.selectTab(tabs.findIndex(function(t) { return t.tab === tab; })); });
        return panel;
    };
    h.selectTab = function(index, focus) {
        tabs.forEach(function(t, i) {
            t.tab.setAttribute("aria-selected", i === index ? "true" : "false");
            t.tab.tabIndex = i === index ? 0 : -1;
            t.panel.hidden = i !== index;
        });
        if (focus) tabs[index].tab.focus();
    };
    tabList.addEventListener("keydown", function(event) {
        const now = tabs.findIndex(function(t) { return t.tab.getAttribute("aria-selected") === "true"; });
        const step = {ArrowRight: 1, ArrowLeft: tabs.length - 1}[event.key];
        if (step === undefined) return;
        event.preventDefault();
        h.selectTab((now + step) % tabs.length, true);
    });

    const contentsPanel = addTab("Contents");
    const tree = make("ul", {role: "tree", "aria-label": "Contents"}, contentsPanel);
    const indexPanel = addTab("Index");
    const indexLabel = make("label", {text: "Type a word:"}, indexPanel);
    const indexBox = make("input", {type: "search", "aria-controls": "bamso-help-keywords"}, indexLabel);
    const keywordList = make("ul", {role: "listbox", id: "bamso-help-keywords", "aria-label": "Index"}, indexPanel);
    const searchPanel = addTab("Search");
    const searchLabel = make("label", {text: "Look for:"}, searchPanel);
    const searchBox = make("input", {type: "search", "aria-controls": "bamso-help-results"}, searchLabel);
    const searchButton = make("button", {type: "button", text: "Search"}, searchPanel);
    const results = make("ul", {role: "list", id: "bamso-help-results", "aria-label": "Pages found", "aria-live": "polite"}, searchPanel);

    const setButtons = function() {
        backButton.disabled = h.back.length === 0;
        forwardButton.disabled = h.forward.length === 0;
    };

    // The contents tree follows the page being read.
    const followPage = function() {
        let best = null;
        tree.querySelectorAll("[role=treeitem]").forEach(function(item) {
            const ref = item.dataset.ref;
            if (ref === h.page) best = item;
            else if (!best && ref === h.page.split("#")[0]) best = item;
        });
        if (!best) best = tree.querySelector("[role=treeitem][data-ref=\"" + h.page.split("#")[0] + "\"]");
        tree.querySelectorAll("[role=treeitem]").forEach(function(item) {
            item.setAttribute("aria-selected", item === best ? "true" : "false");
            item.tabIndex = item === best ? 0 : -1;
        });
        if (best) {
            for (let up = best.parentElement; up && up !== tree; up = up.parentElement)
                if (up.getAttribute("role") === "treeitem") up.setAttribute("aria-expanded", "true");
        }
    };

    // Shows a page of the help: "story.html#letter". The frame's own history is
    // not used, so the browser's Back button stays the page's.
    h.open = function(page, remember) {
        if (!page) return;
        if (remember !== false && h.page && h.page !== page) {
            h.back.push(h.page);
            h.forward = [];
        }
        h.page = page;
        error.hidden = true;
        frame.hidden = false;
        frame.contentWindow.location.replace(new URL(folder + page, document.baseURI).href);
        setButtons();
        followPage();
    };
    backButton.addEventListener("click", function() {
        if (!h.back.length) return;
        h.forward.push(h.page);
        h.open(h.back.pop(), false);
    });
    forwardButton.addEventListener("click", function() {
        if (!h.forward.length) return;
        h.back.push(h.page);
        h.open(h.forward.pop(), false);
    });
    homeButton.addEventListener("click", function() {
        h.selectTab(0);
        h.open("index.html");
    });

    // Links inside a page: other help pages stay in the window, web and mail
    // addresses go where the game's own links go.
    frame.addEventListener("load", function() {
        const doc = frame.contentDocument;
        if (!doc) return;
        doc.addEventListener("click", function(event) {
            const link = event.target.closest && event.target.closest("a[href]");
            if (!link) return;
            const href = link.getAttribute("href");
            const scheme = href.split(":")[0].toLowerCase();
            event.preventDefault();
            if (scheme === "mailto") window.location.href = href;
            else if (scheme === "http" || scheme === "https") window.open(href, "_blank", "noopener,noreferrer");
            else if (href.charAt(0) === "#") h.open(h.page.split("#")[0] + href);
            else if (href.indexOf(":") < 0) h.open(href);
        });
        doc.addEventListener("keydown", function(event) {
            if (event.key === "Escape") h.close();
        });
    });

    // The tree: arrows move among the entries that show, Right and Left open
    // and close a chapter, Enter or Space opens the entry's page.
    const visibleItems = function() {
        return Array.prototype.filter.call(tree.querySelectorAll("[role=treeitem]"), function(item) {
            for (let up = item.parentElement; up && up !== tree; up = up.parentElement)
                if (up.getAttribute("role") === "treeitem" && up.getAttribute("aria-expanded") === "false") return false;
            return true;
        });
    };
    const focusItem = function(item) {
        tree.querySelectorAll("[role=treeitem]").forEach(function(other) { other.tabIndex = -1; });
        item.tabIndex = 0;
        item.focus();
    };
    tree.addEventListener("keydown", function(event) {
        const item = event.target.closest("[role=treeitem]");
        if (!item) return;
        const items = visibleItems();
        const at = items.indexOf(item);
        const expanded = item.getAttribute("aria-expanded");
        let handled = true;
        if (event.key === "ArrowDown" && at + 1 < items.length) focusItem(items[at + 1]);
        else if (event.key === "ArrowUp" && at > 0) focusItem(items[at - 1]);
        else if (event.key === "Home") focusItem(items[0]);
        else if (event.key === "End") focusItem(items[items.length - 1]);
        else if (event.key === "ArrowRight" && expanded === "false") item.setAttribute("aria-expanded", "true");
        else if (event.key === "ArrowLeft" && expanded === "true") item.setAttribute("aria-expanded", "false");
        else if (event.key === "Enter" || event.key === " ") h.open(item.dataset.ref);
        else handled = false;
        if (handled) event.preventDefault();
    });
    tree.addEventListener("click", function(event) {
        const item = event.target.closest("[role=treeitem]");
        if (!item) return;
        event.stopPropagation();
        focusItem(item);
        h.open(item.dataset.ref);
    });
    const addSections = function(section, parent) {
        Array.prototype.forEach.call(section.children, function(child) {
            if (child.tagName !== "section") return;
            const item = make("li", {role: "treeitem", "aria-selected": "false", tabindex: "-1"}, parent);
            item.dataset.ref = child.getAttribute("ref");
            make("span", {text: child.getAttribute("title")}, item);
            if (child.querySelector("section")) {
                item.setAttribute("aria-expanded", parent === tree ? "true" : "false");
                addSections(child, make("ul", {role: "group"}, item));
            }
        });
    };

    // The index: the word box narrows the list; Down goes into the list,
    // Enter opens the keyword's page.
    const choose = function(list, option) {
        list.querySelectorAll("[role=option]").forEach(function(o) {
            o.setAttribute("aria-selected", o === option ? "true" : "false");
            o.tabIndex = o === option ? 0 : -1;
        });
    };
    const shownOptions = function() {
        return Array.prototype.filter.call(keywordList.querySelectorAll("[role=option]"), function(o) { return !o.hidden; });
    };
    indexBox.addEventListener("input", function() {
        const word = indexBox.value.trim().toLowerCase();
        let first = null;
        keywordList.querySelectorAll("[role=option]").forEach(function(o) {
            o.hidden = word !== "" && o.textContent.toLowerCase().indexOf(word) !== 0;
            if (!o.hidden && !first) first = o;
        });
        choose(keywordList, first);
    });
    indexBox.addEventListener("keydown", function(event) {
        const shown = shownOptions();
        if (event.key === "ArrowDown" && shown.length) {
            event.preventDefault();
            choose(keywordList, shown[0]);
            shown[0].focus();
        } else if (event.key === "Enter") {
            const chosen = keywordList.querySelector("[role=option][aria-selected=true]") || shown[0];
            if (chosen) h.open(chosen.dataset.ref);
        }
    });
    keywordList.addEventListener("keydown", function(event) {
        const option = event.target.closest("[role=option]");
        if (!option) return;
        const shown = shownOptions();
        const at = shown.indexOf(option);
        let next = null;
        if (event.key === "ArrowDown") next = shown[at + 1];
        else if (event.key === "ArrowUp") next = at > 0 ? shown[at - 1] : null;
        else if (event.key === "Enter" || event.key === " ") h.open(option.dataset.ref);
        else return;
        event.preventDefault();
        if (next) { choose(keywordList, next); next.focus(); }
        else if (event.key === "ArrowUp") indexBox.focus();
    });
    keywordList.addEventListener("click", function(event) {
        const option = event.target.closest("[role=option]");
        if (!option) return;
        choose(keywordList, option);
        h.open(option.dataset.ref);
    });

    // The search: every word asked for must be in a section of a page.
    const loadSections = function() {
        if (h.sections) return h.sections;
        h.sections = Promise.all(h.pages.map(function(page) {
            return fetch(folder + page).then(function(answer) { return answer.ok ? answer.text() : ""; }).then(function(text) {
                const doc = new DOMParser().parseFromString(text, "text/html");
                const found = [];
                let current = {ref: page, title: doc.title || page, text: ""};
                found.push(current);
                doc.body && doc.body.querySelectorAll("h1,h2,h3,p,li,dt,dd,td").forEach(function(e) {
                    if ((e.tagName === "H2" || e.tagName === "H3") && e.id) {
                        current = {ref: page + "#" + e.id, title: e.textContent, text: ""};
                        found.push(current);
                    }
                    current.text += " " + e.textContent.toLowerCase();
                });
                return found;
            });
        })).then(function(lists) { return [].concat.apply([], lists); });
        return h.sections;
    };
    const runSearch = function() {
        const words = searchBox.value.toLowerCase().split(" ").filter(function(w) { return w !== ""; });
        results.textContent = "";
        if (!words.length) return;
        loadSections().then(function(sections) {
            results.textContent = "";
            const hits = sections.filter(function(s) {
                return words.every(function(w) { return s.text.indexOf(w) >= 0; });
            });
            if (!hits.length) make("li", {text: "Nothing found."}, results);
            hits.forEach(function(s) {
                const li = make("li", {}, results);
                const a = make("a", {href: "#", class: "help-result", text: s.title}, li);
                a.dataset.ref = s.ref;
                a.addEventListener("click", function(event) { event.preventDefault(); h.open(s.ref); });
            });
        });
    };
    searchButton.addEventListener("click", runSearch);
    searchBox.addEventListener("keydown", function(event) { if (event.key === "Enter") runSearch(); });

    // The project file holds the book of the help and its keywords.
    h.ready = fetch(folder + "bamso.qhp").then(function(answer) {
        if (!answer.ok) throw new Error(answer.status + " " + answer.statusText);
        return answer.text();
    }).then(function(text) {
        const project = new DOMParser().parseFromString(text, "application/xml");
        const toc = project.querySelector("toc");
        if (!toc) throw new Error("no contents");
        addSections(toc, tree);
        project.querySelectorAll("keywords > keyword").forEach(function(k) {
            const o = make("li", {role: "option", "aria-selected": "false", tabindex: "-1", text: k.getAttribute("name")}, keywordList);
            o.dataset.ref = k.getAttribute("ref");
        });
        project.querySelectorAll("files > file").forEach(function(f) {
            if (f.textContent.slice(-5) === ".html") h.pages.push(f.textContent);
        });
        followPage();
    }).catch(function(why) {
        frame.hidden = true;
        error.hidden = false;
        error.textContent = "";
        make("h2", {text: "The help for Zovazo Bamso cannot be found."}, error);
        make("p", {text: "It should be in the folder \"" + folder + "\" beside this page (" + why.message + ")."}, error);
    });

    closeButton.addEventListener("click", function() { h.close(); });
    dialog.addEventListener("keydown", function(event) {
        if (event.key === "Escape") {
            event.preventDefault();
            h.close();
        }
        // The game's keys are the game's: typing in the help is not playing.
        event.stopPropagation();
    });

    h.show = function(page, finder) {
        const wasHidden = dialog.hidden;
        if (wasHidden) h.returnFocus = document.activeElement;
        dialog.hidden = false;
        // In the middle of the page, on whole pixels so that its text is sharp.
        dialog.style.left = Math.max(0, Math.floor((window.innerWidth - dialog.offsetWidth) / 2)) + "px";
        dialog.style.top = Math.max(0, Math.floor((window.innerHeight - dialog.offsetHeight) / 2)) + "px";
        if (finder) {
            h.selectTab(0);
            if (!h.page) page = "index.html";
        } else if (!tabs.some(function(t) { return t.tab.getAttribute("aria-selected") === "true"; })) {
            h.selectTab(0);
        }
        if (page) h.open(page);
        if (finder) (tree.querySelector("[role=treeitem][tabindex=\"0\"]") || tabs[0].tab).focus();
        else if (wasHidden) closeButton.focus();
    };
    h.close = function() {
        if (dialog.hidden) return;
        dialog.hidden = true;
        if (h.returnFocus && h.returnFocus.focus) h.returnFocus.focus();
        h.returnFocus = null;
    };
    return h;
  };

  return {
    show: function(page, finder) {
      made = made || build();
      const h = made;
      return h.ready.then(function() { h.show(page, finder); }, function() { h.show("", false); });
    },
    close: function() {
      if (made) made.close();
    },
  };
})();
