// The pane's own script. It runs in the application world of every page the pane loads
// (the page itself runs no script) and is the only code that touches the document:
// - it applies what the program sets (body, a long body in parts, field values, focus,
//   scroll position); a new body keeps the keys on the link they were on where it has that
//   link again,
// - it reports what only the browser knows (typed values, ticked checkboxes, scroll position,
//   element boxes),
// - it eats the pane's input marker keys and reports each one (see PaneInputFence),
// - it turns a link click into the raw text of the href attribute and stops the navigation,
// - it follows the marked link on Enter or Space as a click does, and reports Enter that no
//   link or control takes (in a text field, on the page itself),
// - it reports context-menu and mouse-over/out events of bound elements by binding number,
// - it marks the element that keys go to, and keeps a template page from showing before
//   the program has filled it.
// The program never names a method here: the page can only report binding numbers that
// the program created.
(function () {
    'use strict';
    if (window.__yomiraPane)
        return;

    // Two style sheets of the pane's own, in place before the page is parsed, so they hold
    // from the page's first picture on and whatever the page's own style says:
    // - the focus mark: the link or field that keys go to is outlined, in the pages' green
    //   unless the page names a colour of its own for it, so Enter does what the marked link
    //   says (a mouse click marks nothing);
    // - the template hold: a page file that is a template (its body holds placeholders such
    //   as "[@TXT]", which the program fills) is not drawn, and takes no click or focus,
    //   until the program writes the first body into it; a raw placeholder never shows.
    function sheet(rules) {
        var s = new CSSStyleSheet();
        s.replaceSync(rules);
        return s;
    }
    // The outline rules of a page and of the content in it do not take the mark away (only an
    // important rule of their own would); a page may colour the mark, or move it inside its
    // elements where their box leaves no room around them. What Tab reaches at the edge of the
    // view is brought in with room for the mark around it (the browser takes a link partly in
    // view for one in view, and the window hides two pixels of each pane's edges).
    var focusMark = sheet(':focus-visible { outline-style: solid !important; outline-width: 2px !important; '
        + 'outline-color: #39b767; outline-offset: 1px; } '
        + 'a[href], area[href], input, textarea, select, button, summary, [tabindex] { scroll-margin: 8px; }');
    var templateHold = sheet(':root { opacity: 0 !important; visibility: hidden !important; }');
    document.adoptedStyleSheets = [focusMark, templateHold];
    var Placeholder = /\[@\w+\]/;
    function endTemplateHold() {
        templateHold.disabled = true;
    }
    document.addEventListener('DOMContentLoaded', function () {
        if (!document.body || !Placeholder.test(document.body.innerHTML))
            endTemplateHold();
    });

    var bridge = null;
    var loaded = document.readyState === 'complete';
    var readySent = false;
    var appliedSeq = 0;          // sequence number of the last command applied
    var watched = [];            // element keys whose offsets are reported
    var bindings = { contextmenu: {}, mouseover: {}, mouseout: {} }; // key -> [binding numbers]
    var pushPending = false;
    var earlyLinks = [];         // [href, box] of links clicked before the channel was open
    var earlyEnters = 0;         // Enter reported before the channel was open
    var keyedLink = null;        // the link being followed from the keyboard

    // An element key is an id, else a name (the way the page's "all" collection finds it);
    // the empty key is the body.
    function elementByKey(key) {
        if (!key)
            return document.body;
        var el = document.getElementById(key);
        if (el)
            return el;
        var named = document.getElementsByName(key);
        return named.length ? named[0] : null;
    }

    function isField(el) {
        return el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT');
    }

    function isCheckbox(el) {
        return el && el.tagName === 'INPUT' && el.type === 'checkbox';
    }

    function fieldKey(el) {
        return el.id || el.getAttribute('name') || '';
    }

    // A field's value: its text, or for a checkbox whether it is ticked.
    function valueOf(el) {
        return isCheckbox(el) ? el.checked : String(el.value);
    }

    function fieldValues() {
        var out = {};
        var fields = document.querySelectorAll('input, textarea, select');
        for (var i = 0; i < fields.length; ++i) {
            var key = fieldKey(fields[i]);
            if (key && !Object.prototype.hasOwnProperty.call(out, key))
                out[key] = valueOf(fields[i]);
        }
        return out;
    }

    function scroller() {
        return document.scrollingElement || document.documentElement;
    }

    function metrics() {
        var s = scroller();
        var boxes = {};
        for (var i = 0; i < watched.length; ++i) {
            var el = elementByKey(watched[i]);
            if (el)
                boxes[watched[i]] = [el.offsetLeft, el.offsetTop, el.offsetWidth, el.offsetHeight];
        }
        return {
            seq: appliedSeq,
            scrollTop: Math.round(s ? s.scrollTop : 0),
            scrollHeight: s ? s.scrollHeight : 0,
            boxes: boxes
        };
    }

    // `withFields` false: the fields are left out (null), as after a batch that only added
    // parts of a long body, whose thousands of rows hold none.
    function state(withFields) {
        return { seq: appliedSeq, fields: withFields === false ? null : fieldValues(), metrics: metrics() };
    }

    function pushMetricsSoon() {
        if (!bridge || pushPending)
            return;
        pushPending = true;
        Promise.resolve().then(function () {
            pushPending = false;
            bridge.metricsChanged(metrics());
        });
    }

    // A long body comes in parts (see HtmlPane::setBodyHtml and BodyParts): a shell with a
    // mark (a comment) where the parts go, then the parts, in order. Rows of a part come in
    // boxes (div elements with the attribute PartBox and the custom property --yomira-rows)
    // that the browser lays out only when they come near the view, each as high as its rows
    // are expected to be, measured on the rows shown at once; so a page of many thousand rows
    // shows and scrolls without being laid out whole.
    var PartBox = 'data-yomira-part';
    var longBody = null; // {id, mark} while parts are coming
    var BlockTags = { ADDRESS: 1, ARTICLE: 1, ASIDE: 1, BLOCKQUOTE: 1, BODY: 1, CAPTION: 1, CENTER: 1, DD: 1,
                      DIR: 1, DIV: 1, DL: 1, DT: 1, FIELDSET: 1, FIGCAPTION: 1, FIGURE: 1, FOOTER: 1, FORM: 1,
                      H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1, HEADER: 1, HR: 1, HTML: 1, LEGEND: 1, LI: 1,
                      MAIN: 1, MENU: 1, NAV: 1, OL: 1, P: 1, PRE: 1, SECTION: 1, TABLE: 1, TBODY: 1,
                      TFOOT: 1, THEAD: 1, UL: 1 };

    function findMark(id) {
        var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT);
        for (var node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.data === id)
                return node;
        }
        return null;
    }

    // The height of one row, as the rows before the mark are laid out.
    function rowHeightBefore(mark) {
        var container = mark.parentNode;
        var rows = 0;
        for (var n = container.firstChild; n && n !== mark; n = n.nextSibling) {
            if (n.nodeType === 1)
                ++rows;
        }
        if (!rows)
            return 20;
        var range = document.createRange();
        range.setStart(container, 0);
        range.setEndBefore(mark);
        var height = range.getBoundingClientRect().height;
        return height > 0 ? height / rows : 20;
    }

    function styleBoxes(rowHeight) {
        if (!document.getElementById('yomira-part-style')) {
            var style = document.createElement('style');
            style.id = 'yomira-part-style';
            style.textContent = '[' + PartBox + '] { content-visibility: auto; contain-intrinsic-size: none auto '
                + 'calc(var(--yomira-rows, 1) * var(--yomira-row-height, 20px)); }';
            (document.head || document.documentElement).appendChild(style);
        }
        document.documentElement.style.setProperty('--yomira-row-height', rowHeight.toFixed(2) + 'px');
    }

    function hasPartBoxes() {
        return document.body !== null && document.body.querySelector('[' + PartBox + ']') !== null;
    }

    // The text innerText gives, worked out from the elements and not from their layout:
    // innerText leaves out boxes the browser has not laid out, and laying a page of many
    // thousand rows out whole keeps the browser busy for seconds. Each element counts as
    // its tag shows by default (a paragraph is set off by a blank line, other blocks by a
    // line break); white space collapses as in normal text.
    var SkippedTags = { HEAD: 1, SCRIPT: 1, STYLE: 1, TEMPLATE: 1, TITLE: 1, NOSCRIPT: 1 };
    function plainText(root) {
        var items = [];
        (function walk(node) {
            if (node.nodeType === 3) {
                items.push(node.data.replace(/[ \t\n\r\f]+/g, ' '));
                return;
            }
            if (node.nodeType !== 1 && node.nodeType !== 11)
                return;
            var tag = node.nodeType === 1 ? node.tagName : '';
            if (SkippedTags[tag] || (tag && (node.hidden || node.style.display === 'none')))
                return;
            if (tag === 'BR') {
                items.push('\n');
                return;
            }
            var breaks = tag === 'P' ? 2 : BlockTags[tag] ? 1 : 0;
            if (breaks)
                items.push(breaks);
            for (var child = node.firstChild; child; child = child.nextSibling)
                walk(child);
            if ((tag === 'TD' || tag === 'TH') && node.nextElementSibling)
                items.push('\t');
            if (tag === 'TR' && node.nextElementSibling)
                items.push('\n');
            if (breaks)
                items.push(breaks);
        })(root);
        var out = '';
        var pending = 0;
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            if (typeof item === 'number') {
                pending = Math.max(pending, item);
            } else if (item !== '' && !(item === ' ' && (pending || out === '' || /[\n ]$/.test(out)))) {
                if (pending && out !== '')
                    out += '\n'.repeat(pending);
                pending = 0;
                out += item;
            }
        }
        return out.replace(/ *\n */g, '\n').replace(/^ +| +$/g, '');
    }

    // The selection's range when it reaches over boxes not laid out; else null.
    function rangeOverPartBoxes(sel) {
        if (!sel || !sel.rangeCount || sel.isCollapsed)
            return null;
        var range = sel.getRangeAt(0);
        var common = range.commonAncestorContainer;
        if (common.nodeType !== 1)
            common = common.parentNode;
        if (!common || (common.closest && common.closest('[' + PartBox + ']')))
            return null; // within one box, which the browser has laid out
        return common.querySelector('[' + PartBox + ']') ? range : null;
    }

    function selectedText() {
        var el = document.activeElement;
        if (el && (el.tagName === 'TEXTAREA' || (el.tagName === 'INPUT' && typeof el.selectionStart === 'number'))) {
            try {
                if (el.selectionEnd > el.selectionStart)
                    return el.value.substring(el.selectionStart, el.selectionEnd);
            } catch (e) { /* an input type without a text selection */ }
        }
        var sel = window.getSelection();
        var range = rangeOverPartBoxes(sel);
        if (range)
            return plainText(range.cloneContents());
        return sel ? sel.toString() : '';
    }

    // A copy of a selection over boxes not laid out gets the same text (and markup) without
    // laying them out.
    document.addEventListener('copy', function (event) {
        var range = rangeOverPartBoxes(window.getSelection());
        if (!range || !event.clipboardData)
            return;
        var fragment = range.cloneContents();
        var holder = document.createElement('div');
        holder.appendChild(fragment.cloneNode(true));
        event.clipboardData.setData('text/plain', plainText(fragment));
        event.clipboardData.setData('text/html', holder.innerHTML);
        event.preventDefault();
    }, true);

    function dropElementBindings() {
        for (var ev in bindings) {
            var body = bindings[ev][''];
            bindings[ev] = {};
            if (body)
                bindings[ev][''] = body;
        }
    }

    // The links of the body to the same place as `link`, in the order of the page.
    function linksLike(link) {
        var href = link.getAttribute('href');
        return Array.prototype.filter.call(document.body.querySelectorAll('a[href], area[href]'),
                                           function (el) { return el.getAttribute('href') === href; });
    }

    var commands = {
        body: function (html) {
            longBody = null;
            if (document.body) {
                // A new body starts with nothing selected (a select-all of the old one
                // would otherwise take in the new one).
                var sel = window.getSelection();
                if (sel)
                    sel.removeAllRanges();
                // The link the keys were on keeps them where the new body has it again (a
                // header written anew for the entry or state it shows): Enter follows it
                // again and Tab goes on from it, rather than the keys falling to the page.
                var keyed = document.activeElement;
                var keyedAt = -1;
                if (keyed && keyed !== document.body && document.body.contains(keyed)
                    && keyed.matches('a[href], area[href]'))
                    keyedAt = linksLike(keyed).indexOf(keyed);
                document.body.innerHTML = html;
                // The body element stays, so do its bindings; elements inside it are new.
                dropElementBindings();
                // The program has filled the template: what it wrote is what shows.
                endTemplateHold();
                if (keyedAt >= 0) {
                    var again = linksLike(keyed);
                    if (again.length)
                        again[Math.min(keyedAt, again.length - 1)].focus({ preventScroll: true });
                }
            }
        },
        // The start of a long body: all of it but its parts, with the mark `id` where they go.
        shell: function (html, id) {
            commands.body(html);
            var mark = document.body ? findMark(id) : null;
            if (!mark)
                return;
            longBody = { id: id, mark: mark };
            styleBoxes(rowHeightBefore(mark));
        },
        // The next part of the long body `id`; a part of a body replaced since does nothing.
        part: function (id, html, last) {
            if (!longBody || longBody.id !== id || !longBody.mark.parentNode)
                return;
            var mark = longBody.mark;
            // Parsed in a template, which is quicker than in the document.
            var template = document.createElement('template');
            template.innerHTML = html;
            mark.parentNode.insertBefore(template.content, mark);
            if (last) {
                mark.parentNode.removeChild(mark);
                longBody = null;
            }
        },
        value: function (key, value) {
            var el = elementByKey(key);
            if (isField(el) && !isCheckbox(el))
                el.value = value;
        },
        checked: function (key, checked) {
            var el = elementByKey(key);
            if (isCheckbox(el))
                el.checked = checked;
        },
        focus: function (key) {
            var el = elementByKey(key);
            if (el && el.focus)
                el.focus();
        },
        select: function (key) {
            var el = elementByKey(key);
            if (el && typeof el.select === 'function')
                el.select();
        },
        scrollTop: function (value) {
            var s = scroller();
            if (s)
                s.scrollTop = value;
        },
        watch: function (key) {
            if (watched.indexOf(key) < 0)
                watched.push(key);
        },
        bind: function (id, key, eventName) {
            if (!bindings[eventName])
                return;
            if (!bindings[eventName][key])
                bindings[eventName][key] = [];
            bindings[eventName][key].push(id);
        },
        unbind: function (id) {
            for (var ev in bindings)
                for (var key in bindings[ev])
                    bindings[ev][key] = bindings[ev][key].filter(function (b) { return b !== id; });
        },
        // Reports `token` once the browser has drawn what the page holds now: the frame that
        // shows it is made before the next one begins.
        drawn: function (token) {
            requestAnimationFrame(function () {
                requestAnimationFrame(function () {
                    if (bridge)
                        bridge.frameDrawn(token);
                });
            });
        },
        edit: function (command) {
            // cut, copy, paste, undo, redo, selectAll, delete: the browser's own edit commands,
            // on the focused field or the document.
            document.execCommand(command);
        }
    };

    // Applies a batch of [seq, name, args...] commands in order and answers the page state.
    function apply(batch) {
        var onlyParts = true;
        for (var i = 0; i < batch.length; ++i) {
            var cmd = batch[i];
            if (cmd[1] !== 'part')
                onlyParts = false;
            var fn = commands[cmd[1]];
            if (fn) {
                try {
                    fn.apply(null, cmd.slice(2));
                } catch (e) { /* a missing element: the command does nothing */ }
            }
            if (cmd[0] > appliedSeq)
                appliedSeq = cmd[0];
        }
        return state(!onlyParts);
    }

    // Binding numbers for an event at `target`, innermost element first, as the event bubbles.
    // A right click outside the body's content (on the root element) counts as the body's.
    function boundIds(eventName, target) {
        var table = bindings[eventName];
        var keys = Object.keys(table).filter(function (k) { return k !== ''; });
        var ids = [];
        var sawBody = false;
        for (var el = target; el && el.nodeType === 1; el = el.parentElement) {
            if (el === document.body) {
                sawBody = true;
                if (table[''])
                    ids = ids.concat(table['']);
                continue;
            }
            for (var i = 0; i < keys.length; ++i) {
                if (elementByKey(keys[i]) === el)
                    ids = ids.concat(table[keys[i]]);
            }
        }
        if (!sawBody && eventName === 'contextmenu' && table[''])
            ids = ids.concat(table['']);
        return ids;
    }

    document.addEventListener('click', function (event) {
        var link = event.target && event.target.closest ? event.target.closest('a[href], area[href]') : null;
        if (!link)
            return;
        var href = link.getAttribute('href');
        // A jump inside this document is left to the browser; everything else is a command.
        if (href.charAt(0) !== '#' || event.ctrlKey || event.shiftKey || event.metaKey)
            event.preventDefault();
        // Followed from the keyboard: where the link stands in the view (a menu it opens
        // stands at it, not at the mouse pointer).
        var box = [];
        if (link === keyedLink) {
            var r = link.getBoundingClientRect();
            box = [r.left, r.top, r.width, r.height];
        }
        if (bridge)
            bridge.linkClicked(href, box);
        else
            earlyLinks.push([href, box]);
    }, true);

    // Enter or Space on the marked link (the focused one, which the focus mark outlines once
    // a key is pressed) follows it, by the same click as the mouse's; a held key follows it
    // once. Every link of the program's pages is a command, its button: Space presses it
    // rather than scrolling the page. Enter where no link or control takes it (a text field,
    // the page itself) is reported to the program, and the browser does nothing more with it.
    function isTextBox(el) {
        return el.tagName === 'INPUT'
            && !/^(button|submit|reset|image|checkbox|radio|file|color|range)$/i.test(el.type);
    }
    function takesEnter(el) {
        if (!el || el === document.body || el === document.documentElement)
            return false;
        if (el.tagName === 'INPUT')
            return !isTextBox(el);
        return el.isContentEditable
            || (el.closest && el.closest('a[href], area[href], button, textarea, select, summary') !== null);
    }
    window.addEventListener('keydown', function (event) {
        var enter = event.key === 'Enter';
        if ((!enter && event.key !== ' ') || event.isComposing || event.keyCode === 229)
            return;
        var el = document.activeElement;
        if (el && el.matches && el.matches('a[href], area[href]')) {
            event.preventDefault();
            if (event.repeat)
                return;
            keyedLink = el;
            try {
                el.click();
            } finally {
                keyedLink = null;
            }
        } else if (enter && !takesEnter(el)) {
            event.preventDefault();
            if (bridge)
                bridge.enterPressed();
            else
                ++earlyEnters;
        }
    }, true);

    document.addEventListener('auxclick', function (event) {
        if (event.target && event.target.closest && event.target.closest('a[href], area[href]'))
            event.preventDefault();
    }, true);

    document.addEventListener('submit', function (event) {
        event.preventDefault();
    }, true);

    document.addEventListener('contextmenu', function (event) {
        // Reported for every event, bound or not, so the program can pair it with the
        // browser's menu request that follows.
        if (bridge)
            bridge.contextMenu(boundIds('contextmenu', event.target));
    }, true);

    ['mouseover', 'mouseout'].forEach(function (name) {
        document.addEventListener(name, function (event) {
            var ids = boundIds(name, event.target);
            if (bridge && ids.length)
                bridge.pageEvents(ids);
        }, true);
    });

    // Text fields report every edit; a checkbox reports once per change of its state.
    function onFieldEdited(event) {
        var el = event.target;
        if (bridge && isField(el) && fieldKey(el) && isCheckbox(el) === (event.type === 'change'))
            bridge.fieldEdited(fieldKey(el), valueOf(el), appliedSeq);
    }
    document.addEventListener('input', onFieldEdited, true);
    document.addEventListener('change', onFieldEdited, true);

    // The pane sends a marker key (F13 to F24) behind the input it passed on; its arrival
    // means everything before it has been handled. Nothing else sees the marker. Other input
    // is reported as a sign of progress, a few times a second at most, so the pane can tell a
    // page that is slow to catch up from one that has stopped.
    var lastProgress = 0;
    function isMarker(event) {
        return /^F(1[3-9]|2[0-4])$/.test(event.key);
    }
    function onInput(event) {
        if (event.type === 'keydown' || event.type === 'keyup') {
            if (isMarker(event)) {
                event.preventDefault();
                event.stopImmediatePropagation();
                if (bridge && event.type === 'keydown')
                    bridge.inputHandled(event.key);
                return;
            }
        }
        var now = Date.now();
        if (bridge && now - lastProgress >= 100) {
            lastProgress = now;
            bridge.inputHandled('');
        }
    }
    ['keydown', 'keyup', 'mousedown', 'mouseup', 'input', 'compositionend'].forEach(function (name) {
        window.addEventListener(name, onInput, true);
    });

    document.addEventListener('scroll', pushMetricsSoon, true);
    window.addEventListener('resize', pushMetricsSoon);
    // Pictures that arrive later change the layout.
    document.addEventListener('load', pushMetricsSoon, true);

    function sendReady() {
        if (readySent || !bridge || !loaded || location.protocol !== 'file:')
            return;
        readySent = true;
        bridge.documentReady(location.href, document.body ? document.body.innerHTML : '', state());
        if (window.ResizeObserver && document.body) {
            var observer = new ResizeObserver(pushMetricsSoon);
            observer.observe(document.documentElement);
            observer.observe(document.body);
        }
    }

    window.addEventListener('load', function () {
        loaded = true;
        sendReady();
    });

    var questions = {
        visibleText: function () {
            if (!document.body)
                return '';
            return hasPartBoxes() ? plainText(document.body) : document.body.innerText;
        },
        selectedText: selectedText,
        // {key: value, or null when the key names no field}
        fields: function (keys) {
            var out = {};
            for (var i = 0; i < keys.length; ++i) {
                var el = elementByKey(keys[i]);
                out[keys[i]] = isField(el) ? valueOf(el) : null;
            }
            return out;
        }
    };

    window.__yomiraPane = {
        apply: apply,
        // [name, args...]: the answer to one question, or null.
        ask: function (question) {
            var fn = questions[question[0]];
            return fn ? fn.apply(null, question.slice(1)) : null;
        }
    };

    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.pane;
        sendReady();
        // A button pressed as soon as it was drawn is not lost: the program decides what a
        // link does before its page is ready.
        earlyLinks.splice(0).forEach(function (link) { bridge.linkClicked(link[0], link[1]); });
        for (; earlyEnters > 0; --earlyEnters)
            bridge.enterPressed();
    });
})();
