// The pane's own script. It runs in the application world of every page the pane loads
// (the page itself runs no script) and is the only code that touches the document:
// - it applies what the program sets (body, field values, focus, scroll position),
// - it reports what only the browser knows (typed values, ticked checkboxes, scroll position,
//   element boxes),
// - it eats the pane's input marker keys and reports each one (see PaneInputFence),
// - it turns a link click into the raw text of the href attribute and stops the navigation,
// - it reports context-menu and mouse-over/out events of bound elements by binding number.
// The program never names a method here: the page can only report binding numbers that
// the program created.
(function () {
    'use strict';
    if (window.__yomiraPane)
        return;

    var bridge = null;
    var loaded = document.readyState === 'complete';
    var readySent = false;
    var appliedSeq = 0;          // sequence number of the last command applied
    var watched = [];            // element keys whose offsets are reported
    var bindings = { contextmenu: {}, mouseover: {}, mouseout: {} }; // key -> [binding numbers]
    var pushPending = false;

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

    function state() {
        return { seq: appliedSeq, fields: fieldValues(), metrics: metrics() };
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

    function selectedText() {
        var el = document.activeElement;
        if (el && (el.tagName === 'TEXTAREA' || (el.tagName === 'INPUT' && typeof el.selectionStart === 'number'))) {
            try {
                if (el.selectionEnd > el.selectionStart)
                    return el.value.substring(el.selectionStart, el.selectionEnd);
            } catch (e) { /* an input type without a text selection */ }
        }
        var sel = window.getSelection();
        return sel ? sel.toString() : '';
    }

    function dropElementBindings() {
        for (var ev in bindings) {
            var body = bindings[ev][''];
            bindings[ev] = {};
            if (body)
                bindings[ev][''] = body;
        }
    }

    var commands = {
        body: function (html) {
            if (document.body) {
                document.body.innerHTML = html;
                // The body element stays, so do its bindings; elements inside it are new.
                dropElementBindings();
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
        edit: function (command) {
            // cut, copy, paste, undo, redo, selectAll, delete: the browser's own edit commands,
            // on the focused field or the document.
            document.execCommand(command);
        }
    };

    // Applies a batch of [seq, name, args...] commands in order and answers the page state.
    function apply(batch) {
        for (var i = 0; i < batch.length; ++i) {
            var cmd = batch[i];
            var fn = commands[cmd[1]];
            if (fn) {
                try {
                    fn.apply(null, cmd.slice(2));
                } catch (e) { /* a missing element: the command does nothing */ }
            }
            if (cmd[0] > appliedSeq)
                appliedSeq = cmd[0];
        }
        return state();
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
        if (bridge)
            bridge.linkClicked(href);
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
        visibleText: function () { return document.body ? document.body.innerText : ''; },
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
    });
})();
