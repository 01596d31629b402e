// Every text of the page, in English and in Hungarian: the page around the
// console (the build writes the English ones into the page, page.html has
// none of its own), the status line, the panel, the fifteen steps'
// explanations and the glossary of the program's Hungarian names. The
// console's texts are the program's and stay Hungarian; here a text between
// backquotes is such a text (a name or a console line) and is shown as code
// marked Hungarian. A step's text may have paragraphs, apart by a blank
// line ("\n\n"); the first says in one sentence what the step does.

export const texts = (() => {
  const en = {
    lang: 'en',
    languageName: 'English',
    title: 'kupac-demo: a binary min-heap, step by step',
    ui: {
      about: 'A bounded binary min-heap shown step by step, all nine slots of its array included. The ' +
        'console is the program itself, in Hungarian; the panel draws the same heap as a tree and ' +
        'explains each step.',
      keys: 'Space or Enter: next step; an arrow or function key: two steps, as on a PC console, where it ' +
        'sends two codes; Ctrl+C: stop. The console takes Tab too; Shift+Tab leaves it.',
      note: 'A key your browser keeps for itself (F11 or F12 in some browsers) does nothing here: use ' +
        'Space or Enter instead.',
      screen: 'Console',
      keysInput: 'Keys for the lesson',
      next: 'Next step',
      back: 'Previous step',
      fit: 'Fit to width',
      again: 'Start again',
      steps: 'Steps of the lesson',
      stepButton: (step, title) => `Step ${step}: ${title}`,
      language: 'Language',
      cannotStart: 'The lesson cannot start in this browser: the page’s scripts cannot run. Open the ' +
        'page in a current browser (Firefox, Chrome, Edge or Safari), or download it again.',
      noScript: 'The lesson needs JavaScript: turn it on for this page.',
    },
    status: {
      going: step => `Going to step ${step}…`,
      ended: exitStatus => `The lesson has ended (exit status ${exitStatus}). To run it again from the ` +
        'start, with a fresh heap, press “Start again”.',
      interrupted: () => 'Ctrl+C ended the run. To run the lesson again from the start, press “Start again”.',
      noWebAssembly: () => 'This browser cannot run the lesson: it has no WebAssembly. Open the page in a ' +
        'current browser (Firefox, Chrome, Edge or Safari).',
      damaged: error => `The page’s program is damaged and cannot run (${error}). Download the page again.`,
      failed: error => `The program could not run in this browser (${error}). Press “Start again” to ` +
        'try once more.',
    },
    panel: {
      label: 'The heap, drawn from the console',
      stepOf: (step, total) => `Step ${step} of ${total}`,
      statement: 'On the console:',
      tree: 'The heap as a tree',
      array: 'The same nine slots as an array',
      slot: 'Slot',
      text: 'Text',
      count: 'Count',
      error: 'Error flag',
      errorSet: 'set',
      errorClear: 'clear',
      valueRead: 'Value read:',
      flagRead: 'Flag read:',
      legendChanged: 'changed by this step',
      legendStale: 'stale: above the count, not part of the heap',
      legendVisit: 'visited by the sift-down, in this order',
      glossary: 'The Hungarian names',
      empty: 'empty',
      slotAlt: ({slot, text, stale, changed, visit}) => `slot ${slot}: ${text === '' ? 'empty' : text}, ` +
        (stale ? 'stale' : 'in the heap') + (changed ? ', changed' : '') +
        (visit ? `, sift-down visit ${visit}` : ''),
      waiting: 'The panel shows the heap once the console shows the first snapshot.',
    },
    steps: [
      {
        title: 'Emptying the heap',
        text: '`Ures` empties the heap: the count becomes 0 and the error flag is cleared; the slots are left ' +
          'as they are.\n\n' +
          'The snapshot under the statement shows the count (`Elemszám:0`), the flag (`hibás-e:Nem`: no ' +
          'error) and all nine slots with the texts they hold. Here every slot is empty, since the heap ' +
          'starts with nine empty texts.\n\n' +
          'Every node of the tree is drawn stale because the count is 0: only slots 1 to n belong to the ' +
          'heap, so none does. What a slot holds does not decide it: in step 14 the stale slots hold “D”.',
      },
      {
        title: 'Reading the top of the empty heap fails',
        text: '`Elso` finds the heap empty, so the read fails: the error flag is set and the holder is left ' +
          'untouched.\n\n' +
          '`Elso` copies the top of the heap, slot 1, into a holder the program gives it; with a count of 0 ' +
          'there is no top. A failing operation changes nothing but the error flag: the snapshot shows ' +
          '`hibás-e:Igen`, and the statement ends in `=> hibás`, “faulty”.\n\n' +
          'The program then copies the holder into `e` and prints it: `e:""`, two quotes with nothing ' +
          'between them. The holder holds the empty text because the program starts it so and nothing has ' +
          'written it since; the failed read left it as it was.\n\n' +
          'So the value printed is not a result: only the flag says whether the read succeeded.',
      },
      {
        title: 'Reading and clearing the error flag',
        text: '`HibasE` returns the error flag, set by the failed read of step 2, and clears it; the program ' +
          'prints `k.HibasE:TRUE`.\n\n' +
          'Only `HibasE` and `Ures` clear the flag. The snapshot reads it without clearing it; it shows ' +
          '`hibás-e:Nem` because `HibasE` has just cleared it, and the statement ends in `=> nem hibás`, ' +
          '“not faulty”.\n\n' +
          'The flag is sticky: a later success does not clear it, so one check after several calls is ' +
          'enough to learn that one of them failed. It does not say which one.\n\n' +
          'The count and the slots have not changed: the heap is still empty.',
      },
      {
        title: 'Inserting “C”',
        text: '`Kupacba` inserts a copy of `e`, now “C”: the count goes from 0 to 1 and “C” goes into slot ' +
          '1.\n\n' +
          'A new element goes into the first slot after the heap, slot n+1, and then rises (the sift-up, ' +
          '`Emel`) while it is smaller than its parent. Slot 1 is the root of the tree and has no parent, ' +
          'so “C” stays.\n\n' +
          'Two rules hold for the rest of the lesson. The shape: the slots are numbered level by level, so ' +
          'the children of slot i are slots 2i and 2i+1, and its parent is slot ⌊i/2⌋ (i div 2 in the ' +
          'code). The array needs no pointers, and slots 1 to n always form a complete tree.\n\n' +
          'The heap order: no child is smaller than its parent. So the smallest text is always at the ' +
          'root, slot 1, the top of the heap.\n\n' +
          'Nine slots make four levels (1, 2, 4 and 2 slots), so an insertion or a removal makes at most ' +
          'three swaps: O(log n). Reading the top is a single step: O(1).',
      },
      {
        title: 'Reading the top',
        text: '`Elso` copies the top, “C” in slot 1, into the holder, and the program prints `e:"C"`.\n\n' +
          'In a min-heap the smallest element is always at the root, so there is nothing to search. ' +
          'Reading changes nothing: the count and the slots stay as they were.',
      },
      {
        title: 'Inserting “B”: a swap',
        text: '“B” goes into slot 2 and, since it is smaller than its parent “C”, the two swap: “B” is the ' +
          'new top.\n\n' +
          'The count goes to 2, and the first free slot is slot 2, the left child of slot 1 (2 × 1 = 2). ' +
          'The sift-up, `Emel`, compares “B” with its parent in slot 1 (2 div 2 = 1); “B” is smaller, so ' +
          'they swap and “C” moves down into slot 2. “B” is now at the root, so the sift-up stops.\n\n' +
          'That is why slots 1 and 2 both changed.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “B”, the new top, and the program prints `e:"B"`.\n\n' +
          'After the swap the smallest text is at the root again. Reading changes nothing: the count is ' +
          'still 2, and the slots are as step 6 left them.',
      },
      {
        title: 'Inserting “D”',
        text: '“D” goes into slot 3, the right child of slot 1, and stays there, since it is not smaller than ' +
          'its parent “B”.\n\n' +
          'The count goes to 3, and the heap order holds: no child is smaller than its parent (“B” above ' +
          '“C” and “D”). The sift-up made no swap.\n\n' +
          'The array now reads B, C, D, sorted, but only by chance: the heap order says nothing about ' +
          'siblings. Had the texts come in as C, D, B, the slots would read B, D, C: “D” stays under “C”, ' +
          'then “B” goes into slot 3 and swaps with “C”. Both arrays are heaps; a heap is not a sorted ' +
          'array.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “B” again and the program prints `e:"B"`: inserting a larger text did not change ' +
          'the top.\n\n' +
          'An insertion changes the top only when the new text is smaller than the old top; the new text ' +
          'then rises all the way to the root.',
      },
      {
        title: 'Removing the top: the sift-down',
        text: '`Kupacbol` removes the top, “B”; the last element, “D” from slot 3, goes to the root and sinks ' +
          'below “C”.\n\n' +
          'It copies “B” into the holder, copies “D” into slot 1 and lowers the count to 2. Then the ' +
          'sift-down, `Sullyeszt`, starts at slot 1; it runs after every removal that leaves an element, ' +
          'and it writes its trace line first, before any check.\n\n' +
          '`n,i:2,1`: count 2, slot 1. Of the children of slot 1, slots 2 and 3, only slot 2 is within the ' +
          'count, so only “C” in slot 2 is compared. “D” is greater, so the two swap.\n\n' +
          'The sift-down goes on at slot 2 (`n,i:2,2`); its children, slots 4 and 5, lie above the count, ' +
          'so it stops. The program prints the removed top, `e:"B"`.\n\n' +
          'Slot 3 still holds “D”, since a removal never clears a slot: it is stale, shown but no longer ' +
          'part of the heap.\n\n' +
          'With both children in the heap, the sift-down compares with the smaller, or the right one if ' +
          'they are equal; this run never shows it. Try it on your own heap: insert B, C, C, D and remove ' +
          'the top; “D” swaps with the “C” in slot 3.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “C”, the new top, and the program prints `e:"C"`.\n\n' +
          '“C” is the smallest text left: the sift-down of step 10 restored the heap order. The “D” in slot ' +
          '3 is stale and not in the heap, since the count is 2.\n\n' +
          'Stale slots do no harm: every operation reads only slots 1 to n, and an insertion writes slot ' +
          'n+1 before anything reads it. Clearing them would only cost time.',
      },
      {
        title: 'Removing the top again',
        text: '`Kupacbol` removes the top, “C”, and copies the last element, “D” from slot 2, to the root; ' +
          'nothing swaps.\n\n' +
          'It copies “C” into the holder, copies “D” from slot 2 into slot 1 and lowers the count to 1. The ' +
          'sift-down still runs and writes `n,i:1,1`: count 1, slot 1. Slot 1 has no child within the ' +
          'count, so the sift-down stops at once and moves nothing.\n\n' +
          'Slots 2 and 3 are now stale, both still holding “D”. The program prints the removed top, ' +
          '`e:"C"`.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “D”, the one element left, and the program prints `e:"D"`.\n\n' +
          'With a count of 1 the heap is slot 1 alone, the root. The “D” texts in slots 2 and 3 are stale ' +
          'copies that no operation reads.',
      },
      {
        title: 'Removing the last element',
        text: '`Kupacbol` removes the last element, “D”, and the count falls to 0: the heap is empty.\n\n' +
          'It copies “D” into the holder, copies slot 1 onto itself (the last element is the top) and lowers ' +
          'the count to 0. No element is left, so there is no sift-down and no trace line. The program ' +
          'prints `e:"D"`, and the statement ends in `=> kiürült`, “has become empty”.\n\n' +
          'Yet slots 1 to 3 still show “D”: nothing was cleared, and only the count says that they are no ' +
          'longer part of the heap. No slot changed in this step, only the count.',
      },
      {
        title: 'Removing from the empty heap fails',
        text: '`Kupacbol` cannot remove an element from the empty heap, so it fails and sets the error flag ' +
          'again.\n\n' +
          'It changes nothing else: the snapshot shows `hibás-e:Igen`, and the statement ends in ' +
          '`=> hibás`. The holder is left as it was and still holds “D”, so the program prints `e:"D"` ' +
          'again: the result of the successful removal of step 14, not a new one. Only the flag tells the ' +
          'two apart.\n\n' +
          'Look back at the removals: they gave B, C, D, smallest first, though the texts went in as C, B, ' +
          'D. That is what a priority queue is for: it always gives the smallest element next. Insert n ' +
          'texts, remove them all, and they come out sorted, in O(n log n) steps: the idea of ' +
          'heapsort.\n\n' +
          'This is the last step: the next key ends the program, with the flag still set.',
      },
    ],
    glossary: [
      ['Kupac', 'heap: the type, a record of nine slots, a count and an error flag; the lesson’s heap is `k`'],
      ['Elem', 'element: a text of at most 255 bytes'],
      ['e', 'the program’s text variable: each insertion stores a copy of it, and each read copies the holder into ' +
        'it before printing it'],
      ['Ures', '“empty”: empties the heap and clears the error flag'],
      ['Elso', '“first”: reads the top (slot 1) without removing it'],
      ['Kupacba', '“into the heap”: inserts a copy of a text'],
      ['Emel', '“raise”: the sift-up: a new element swaps with its parent while it is smaller'],
      ['Kupacbol', '“out of the heap”: removes the top and gives it'],
      ['Sullyeszt', '“sink”: the sift-down: after a removal, the text put into slot 1 swaps with its ' +
        'smaller child while it is greater; it writes a trace line at every slot it reaches'],
      ['HibasE', '“faulty?”: gives the error flag and clears it'],
      ['TRUE / FALSE', 'true / false: how the program prints a flag, as in `k.HibasE:TRUE`'],
      ['Elemszám', 'element count: how many slots, from slot 1, hold the heap'],
      ['hibás-e', '“faulty?”: the error flag'],
      ['Igen / Nem', 'yes / no'],
      ['után', 'after: the snapshot shows the heap after the statement'],
      ['kiürült', 'has become empty'],
      ['hibás', 'faulty: the step failed'],
      ['=> nem hibás', '“not faulty”: the program has read and cleared the flag'],
      ['elem', 'element, as in `2 elem`: 2 elements'],
      ['n,i', 'the sift-down’s trace line: the count, then the slot it visits'],
    ],
    predict: {
      toggle: 'Predict before each step',
      note: 'With this on, Next asks what the step will do before it runs it. Keys typed into the console ' +
        'still go straight to the program.',
      region: 'Your prediction',
      own: {
        note: 'With this on, each operation button asks what the operation will do before it runs it. ' +
          'Keys typed into the console still go straight to the program.',
      },
      operation: {
        insert: text => `Next: \`Kupacba\` inserts “${text}”.`,
        remove: () => 'Next: `Kupacbol` removes the top.',
        top: () => 'Next: `Elso` reads the top.',
        flag: () => 'Next: `HibasE` reads the error flag.',
        empty: () => 'Next: `Ures` empties the heap.',
      },
      ask: {
        slot: ({text}) => `Which slot will “${text}” end in?`,
        value: () => 'What text will `e` show after this step?',
        flag: () => 'Will the error flag be set after this step?',
        count: () => 'What will the count be after this step?',
        visits: () => 'Which slots will the sift-down visit, in order?',
        stale: () => 'Which slot goes stale in this step?',
        'count-root': () => 'What will the count and slot 1 show after this step?',
      },
      choice: {
        slot: ({slot}) => `Slot ${slot}`,
        value: ({text}) => `"${text}"`,
        flag: ({flag}) => (flag ? 'Yes, set' : 'No, clear'),
        count: ({count}) => String(count),
        visits: ({visits}) => visits.join(' → '),
        stale: ({slot}) => `Slot ${slot}`,
        'count-root': ({count, text}) => `Count ${count}, slot 1: "${text}"`,
      },
      right: answer => `Right: ${answer}.`,
      wrong: answer => `Not quite: the answer is ${answer}.`,
      score: (right, answered) => `${right} of ${answered} right`,
      marked: 'The slots the question was about are marked in the tree.',
    },
    link: {
      copy: 'Copy a link to this step',
      copied: 'The link is copied.',
      select: 'The link is selected: copy it with Ctrl+C (⌘C on a Mac).',
      field: 'A link to this step',
    },
    worksheet: {
      print: 'Print a worksheet',
      preparing: 'The worksheet is being prepared…',
      cannot: 'The worksheet cannot be prepared: the program could not run.',
      title: 'kupac-demo worksheet: a binary min-heap, step by step',
      use: 'For each step, cover the steps below it, read the statement, the console and the tree, then ' +
        'write or draw in the box what the next step will print and leave in the heap; the answers are on ' +
        'the last page.',
      stepOf: (step, total) => `Step ${step} of ${total}`,
      statement: 'On the console:',
      console: 'What the console shows after the step',
      tree: 'The heap as a tree (dashed: stale slots; thick ring: changed; small number: the sift-down’s visits in order)',
      predict: (step, statement) => `Your prediction for the next step, step ${step} (${statement}): what will it print, and what will the heap hold after it?`,
      predictEnd: 'Your prediction: what happens at the next key?',
      key: 'Answer key',
      keyStep: (step, statement) => `Step ${step}, ${statement}`,
      prints: 'prints:',
      printsNothing: 'prints nothing before the snapshot',
      heap: (count, flag) => `then Elemszám:${count}, hibás-e:${flag}`,
      slots: slots => (slots.length === 0 ? 'the heap is empty' :
        `${slots.length === 1 ? 'slot 1' : `slots 1 to ${slots.length}`}: ${slots.join(', ')}`),
      end: exitStatus => `The program ends (exit status ${exitStatus}); the console keeps the last snapshot.`,
    },
    own: {
      mode: 'Your own heap',
      lessonMode: 'The lesson',
      modes: 'The lesson or your own heap',
      about: 'Your own heap: the playground program, kupac-jatszoter, runs your operations on the same ' +
        'heap of nine slots. Type a text and insert it, or use the other buttons; the console takes the ' +
        'program’s own keys too: b, then the text and Enter (Esc cancels), k, e, h, u, and v to end.',
      controls: 'Operations on your own heap',
      textLabel: 'Text to insert (at most 255 characters)',
      insert: 'Insert (b)',
      remove: 'Remove the top (k)',
      top: 'Read the top (e)',
      flag: 'Read the flag (h)',
      empty: 'Empty (u)',
      back: 'Undo',
      again: 'Start empty',
      link: 'Link to this heap',
      notStorable: characters => `Code page 852 has no ${characters}: the program stores “?” instead.`,
      tooLong: 'At most 255 characters: the rest is left out.',
      status: {
        damaged: () => 'This address does not describe a heap (it is damaged or was edited by hand): your own ' +
          'heap starts empty.',
        ended: () => 'The playground has ended (v). Press “Undo” to go on where you were, or “Start empty”.',
        interrupted: () => 'Ctrl+C ended the run. Press “Undo” to go on where you were, or “Start empty”.',
        failed: error => `The program could not run in this browser (${error}). Press “Start empty” to try again.`,
      },
      heading: step => (step <= 1 ? 'Your own heap: the start' : `Your own heap: operation ${step - 1}`),
      emptyText: 'the empty text',
      start: () => ['The playground starts as the lesson does: nine zero-filled slots, the count 0 and the flag ' +
        'clear. Each operation prints its snapshot, and the panel explains it.'],
      insertPlaced: (text, slot) => ['`Kupacba` puts ', text, ` into slot ${slot}, the first one after the heap; ` +
        `the count becomes ${slot}. Then the sift-up compares it with its parent.`],
      insertSwap: (text, parent, from, to) => [text, ' is smaller than its parent ', parent, ` in slot ${to}: ` +
        `they swap, so `, parent, ` moves down to slot ${from} and `, text, ` up to slot ${to}.`],
      insertTop: text => [text, ' is in slot 1, the top: it is the smallest text of the heap, and the sift-up ends.'],
      insertStays: (text, parent, slot, equal) => (equal
        ? [text, ' is equal to its parent ', parent, ` in slot ${slot}: a text equal to its parent stays where it is.`]
        : [text, ' is greater than its parent ', parent, ` in slot ${slot}: it stays where it is.`]),
      insertFull: text => ['The heap is full: all nine slots are in it. `Kupacba` stores nothing', ...(text ? [' (', text,
        ' stays out)'] : []), ', leaves the heap as it was and sets the error flag: `hibás-e:Igen`.'],
      flagStays: () => ['The flag stays set until `HibasE` reads it or `Ures` clears it.'],
      removeTop: text => ['`Kupacbol` takes the top, ', text, ', out of slot 1 and prints it: the value row `e:"…"`.'],
      removeEmptied: text => [text, ' was the only element: the heap is empty now (`kiürült`). Slot 1 is stale and ' +
        'still holds it; there is nothing to sift down.'],
      removeLast: (text, slot) => ['The last element, ', text, `, is copied from slot ${slot} to slot 1, and the count ` +
        `becomes ${slot - 1}. Then the sift-down moves it down; it writes a trace row at every slot it reaches.`],
      siftVisit: (row, slot) => [`\`${row}\`: the sift-down is at slot ${slot}.`],
      siftNoChild: (slot, count) => [`Slot ${slot} has no child within the count (${count}): the sift-down ends.`],
      siftOnlyLeft: (child, text) => [`Only its left child, slot ${child} (`, text, '), is within the count.'],
      siftTie: (child, text) => ['Its two children are equal (', text, `): the right one, slot ${child}, is taken.`],
      siftSmaller: (child, text, other, otherText) => [`Of its two children it takes the smaller: slot ${child} (`, text,
        `), not slot ${other} (`, otherText, ').'],
      siftSwap: (text, childText, child) => [text, ' is greater than ', childText, `: they swap, and the sift-down goes ` +
        `on at slot ${child}.`],
      siftStays: (text, childText) => [text, ' is not greater than ', childText, ': it stays, and the sift-down ends.'],
      staleSlot: (slot, text) => [`Slot ${slot} is stale now: it still holds `, text, ', but the heap ends before it.'],
      removeFailed: value => ['The heap is empty: `Kupacbol` takes nothing and sets the error flag (`hibás-e:Igen`). ' +
        '`e` gets the result holder’s text, which has not changed: ', value, '.'],
      topRead: value => ['`Elso` reads the top, ', value, ', without taking it out: the heap does not change.'],
      topFailed: value => ['The heap is empty: `Elso` reads nothing and sets the error flag (`hibás-e:Igen`). `e` gets ' +
        'the result holder’s text, which has not changed: ', value, '.'],
      flagRead: set => (set
        ? ['`HibasE` returns the flag, which is set (`k.HibasE:TRUE`): an operation before it failed. Reading the ' +
          'flag clears it: `hibás-e:Nem`.']
        : ['`HibasE` returns the flag, which is clear (`k.HibasE:FALSE`): no operation has failed since it was ' +
          'last cleared.']),
      emptied: count => [`\`Ures\` sets the count to 0 (it was ${count}) and clears the error flag. The slots keep ` +
        'their texts: all nine are stale now.'],
    },
  };

  const hu = {
    lang: 'hu',
    languageName: 'Magyar',
    title: 'kupac-demo: bináris minimumkupac lépésről lépésre',
    ui: {
      about: 'Korlátos méretű bináris minimumkupac lépésről lépésre, tömbjének mind a kilenc ' +
        'rekeszével. A konzol maga a program; a panel ugyanezt a kupacot faként rajzolja meg, és ' +
        'elmagyarázza az egyes lépéseket.',
      keys: 'Szóköz vagy Enter: következő lépés; nyíl- vagy funkcióbillentyű: két lépés, ahogy a PC-s ' +
        'konzolon, ahol két kódot küld; Ctrl+C: leállítás. A konzol a Tabot is fogadja; a Shift+Tab ' +
        'kilép belőle.',
      note: 'Amelyik billentyűt a böngésző megtartja magának (egyes böngészőkben az F11-et vagy az ' +
        'F12-t), az itt nem csinál semmit: használja helyette a Szóközt vagy az Entert.',
      screen: 'Konzol',
      keysInput: 'Billentyűk a leckéhez',
      next: 'Következő lépés',
      back: 'Előző lépés',
      fit: 'Igazítás a szélességhez',
      again: 'Újrakezdés',
      steps: 'A lecke lépései',
      stepButton: (step, title) => `${step}. lépés: ${title}`,
      language: 'Nyelv',
      cannotStart: 'A lecke nem tud elindulni ebben a böngészőben: az oldal szkriptjei nem futnak le. ' +
        'Nyissa meg az oldalt egy friss böngészőben (Firefox, Chrome, Edge vagy Safari), vagy töltse le újra.',
      noScript: 'A leckéhez JavaScript kell: kapcsolja be ehhez az oldalhoz.',
    },
    status: {
      going: step => `Ugrás ${[1, 5].includes(step) ? 'az' : 'a'} ${step}. lépésre…`,
      ended: exitStatus => `A lecke véget ért (kilépési kód: ${exitStatus}). Ha az elejéről, új kupaccal ` +
        'akarja újra futtatni, nyomja meg az „Újrakezdés” gombot.',
      interrupted: () => 'A Ctrl+C leállította a futást. Ha a leckét az elejéről akarja újra futtatni, ' +
        'nyomja meg az „Újrakezdés” gombot.',
      noWebAssembly: () => 'Ez a böngésző nem tudja futtatni a leckét: nincs benne WebAssembly. Nyissa ' +
        'meg az oldalt egy friss böngészőben (Firefox, Chrome, Edge vagy Safari).',
      damaged: error => `Az oldal programja sérült, nem tud futni (${error}). Töltse le újra az oldalt.`,
      failed: error => `A program nem tudott futni ebben a böngészőben (${error}). Az „Újrakezdés” ` +
        'gombbal próbálja meg újra.',
    },
    panel: {
      label: 'A kupac, a konzolról olvasva',
      stepOf: (step, total) => `${step}. lépés (${total}-ből)`,
      statement: 'A konzolon:',
      tree: 'A kupac faként',
      array: 'Ugyanez a kilenc rekesz tömbként',
      slot: 'Rekesz',
      text: 'Szöveg',
      count: 'Elemszám',
      error: 'Hibajelző',
      errorSet: 'beállítva',
      errorClear: 'törölve',
      valueRead: 'Kiolvasott érték:',
      flagRead: 'Kiolvasott hibajelző:',
      legendChanged: 'ebben a lépésben megváltozott',
      legendStale: 'elavult: az elemszámon túl, nem része a kupacnak',
      legendVisit: 'a süllyesztés útja, ebben a sorrendben',
      glossary: 'A magyar nevek',
      empty: 'üres',
      slotAlt: ({slot, text, stale, changed, visit}) => `${slot}. rekesz: ${text === '' ? 'üres' : text}, ` +
        (stale ? 'elavult' : 'a kupacban') + (changed ? ', megváltozott' : '') +
        (visit ? `, a süllyesztés ${visit}. állomása` : ''),
      waiting: 'A panel akkor mutatja a kupacot, amikor a konzolon megjelenik az első pillanatkép.',
    },
    steps: [
      {
        title: 'A kupac kiürítése',
        text: 'Az `Ures` kiüríti a kupacot: az elemszámot 0-ra állítja, törli a hibajelzőt, a rekeszekhez ' +
          'pedig nem nyúl.\n\n' +
          'Az utasítás alatti pillanatkép mutatja az elemszámot (`Elemszám:0`), a hibajelzőt ' +
          '(`hibás-e:Nem`: nincs hiba) és mind a kilenc rekeszt a benne álló szöveggel. Most egyébként ' +
          'mind üres, mert a kupac kilenc üres szöveggel indul.\n\n' +
          'A fa minden csúcsa elavultként látszik, mert az elemszám 0: a kupachoz csak az első n rekesz ' +
          'tartozik, most tehát egyik sem. Ezt nem a rekesz tartalma dönti el: a 14. lépésben az elavult ' +
          'rekeszekben „D” áll.',
      },
      {
        title: 'Az üres kupac tetejét nem lehet kiolvasni',
        text: 'Az `Elso` üres kupacot talál, ezért az olvasás nem sikerül: beállítja a hibajelzőt, a tárolót ' +
          'pedig érintetlenül hagyja.\n\n' +
          'Az `Elso` a kupac tetejét, az 1. rekeszt másolja a program által átadott tárolóba, de ha az ' +
          'elemszám 0, a kupacnak nincs teteje. A sikertelen művelet a hibajelzőn kívül semmit sem ' +
          'változtat: a pillanatképen `hibás-e:Igen` áll, az utasítás vége pedig `=> hibás`.\n\n' +
          'A program ezután a tárolót az `e`-be másolja, és kiírja: `e:""`, két idézőjel, köztük semmi. A ' +
          'tárolóban azért van üres szöveg, mert ez a kezdőértéke, és azóta semmi sem írt bele; a ' +
          'sikertelen olvasás olyan állapotban hagyta, amilyenben volt.\n\n' +
          'A kiírt érték tehát nem eredmény: azt, hogy az olvasás sikerült-e, csak a hibajelző mondja meg.',
      },
      {
        title: 'A hibajelző kiolvasása és törlése',
        text: 'A `HibasE` visszaadja a 2. lépés sikertelen olvasása óta beállított hibajelzőt, és törli; a ' +
          'program ezt írja ki: `k.HibasE:TRUE`.\n\n' +
          'A hibajelzőt csak a `HibasE` és az `Ures` törli. A pillanatkép nem törli, csak kiolvassa; azért ' +
          'áll rajta `hibás-e:Nem`, mert a `HibasE` az imént törölte, az utasítás vége pedig ' +
          '`=> nem hibás`.\n\n' +
          'A hibajelző magától nem törlődik: egy későbbi sikeres művelet sem törli, ezért több hívás után ' +
          'elég egyszer megnézni, hogy valamelyikük nem sikerült-e. Azt viszont nem mondja meg, melyik.\n\n' +
          'Az elemszám és a rekeszek nem változtak: a kupac továbbra is üres.',
      },
      {
        title: 'A „C” beszúrása',
        text: 'A `Kupacba` beszúrja az `e` másolatát, amely most „C”: az elemszám 0-ról 1-re nő, a „C” az 1. ' +
          'rekeszbe kerül.\n\n' +
          'Az új elem mindig a kupac utáni első rekeszbe, az (n+1)-edikbe kerül, majd addig emelkedik (ez ' +
          'az emelés, `Emel`), amíg kisebb a szülőjénél. Az 1. rekesz a fa gyökere, nincs szülője, így a ' +
          '„C” a helyén marad.\n\n' +
          'A lecke többi része két szabályra épül. Az alak: a rekeszek szintenként vannak megszámozva, így ' +
          'az i-edik rekesz gyerekei a 2i-edik és a (2i+1)-edik rekesz, szülője az (i div 2)-edik. A ' +
          'tömbnek nincs szüksége mutatókra, és az első n rekesz mindig majdnem teljes, balra tömörített ' +
          'bináris fát alkot.\n\n' +
          'A kupactulajdonság: egyetlen gyerek sem kisebb a szülőjénél. Ezért a legkisebb szöveg mindig a ' +
          'gyökérben, az 1. rekeszben, a kupac tetején áll.\n\n' +
          'Kilenc rekesz négy szintet ad (1, 2, 4 és 2 rekesz), így egy beszúrás vagy egy elem kivétele ' +
          'legfeljebb három cserével jár: O(log n). A kupac tetejének kiolvasása egyetlen lépés: O(1).',
      },
      {
        title: 'A kupac tetejének kiolvasása',
        text: 'Az `Elso` a kupac tetejét, az 1. rekesz „C”-jét a tárolóba másolja, a program pedig kiírja: ' +
          '`e:"C"`.\n\n' +
          'Minimumkupacban a legkisebb elem mindig a gyökérben van, így nem kell keresni. A kiolvasás ' +
          'semmit sem változtat: az elemszám és a rekeszek úgy maradnak, ahogy voltak.',
      },
      {
        title: 'A „B” beszúrása: csere',
        text: 'A „B” a 2. rekeszbe kerül, és mivel kisebb a szülőjénél, a „C”-nél, helyet cserélnek: a „B” a ' +
          'kupac új teteje.\n\n' +
          'Az elemszám 2 lesz, az első szabad rekesz a 2., az 1. rekesz bal gyereke (2 · 1 = 2). Az emelés ' +
          '(`Emel`) összeveti a „B”-t a szülőjével, az 1. rekesz elemével (2 div 2 = 1); a „B” kisebb, ' +
          'ezért helyet cserélnek, a „C” pedig lejjebb, a 2. rekeszbe kerül. A „B” most a gyökérben van, ' +
          'így az emelés megáll.\n\n' +
          'Ezért változott meg az 1. és a 2. rekesz is.',
      },
      {
        title: 'A kupac tetejének kiolvasása',
        text: 'Az `Elso` a „B”-t, a kupac új tetejét adja, a program kiírja: `e:"B"`.\n\n' +
          'A csere után ismét a legkisebb szöveg áll a gyökérben. A kiolvasás semmit sem változtat: az ' +
          'elemszám továbbra is 2, a rekeszek pedig úgy állnak, ahogy a 6. lépés hagyta őket.',
      },
      {
        title: 'A „D” beszúrása',
        text: 'A „D” a 3. rekeszbe, az 1. rekesz jobb gyerekébe kerül, és ott is marad, mert nem kisebb a ' +
          'szülőjénél, a „B”-nél.\n\n' +
          'Az elemszám 3 lesz, és a kupactulajdonság teljesül: egyetlen gyerek sem kisebb a szülőjénél (a ' +
          '„B” a „C” és a „D” fölött áll). Az emelés nem cserélt.\n\n' +
          'A tömbben most B, C, D áll, rendezetten, de ez csak véletlen: a kupactulajdonság a testvérek ' +
          'sorrendjéről semmit sem mond. Ha a szövegek C, D, B sorrendben érkeztek volna, a rekeszekben B, ' +
          'D, C állna: a „D” a „C” alatt marad, aztán a „B” a 3. rekeszbe kerül, és helyet cserél a ' +
          '„C”-vel. Mindkét tömb kupac; a kupac nem rendezett tömb.',
      },
      {
        title: 'A kupac tetejének kiolvasása',
        text: 'Az `Elso` ismét a „B”-t adja, a program kiírja: `e:"B"`; egy nagyobb szöveg beszúrása nem ' +
          'változtatott a kupac tetején.\n\n' +
          'Beszúrás csak akkor változtat a kupac tetején, ha az új szöveg kisebb a réginél: ilyenkor az új ' +
          'szöveg egészen a gyökérig emelkedik.',
      },
      {
        title: 'Elem kivétele: süllyesztés',
        text: 'A `Kupacbol` kiveszi a kupac tetejét, a „B”-t; az utolsó elem, a 3. rekesz „D”-je a gyökérbe ' +
          'kerül, és a „C” alá süllyed.\n\n' +
          'A „B”-t a tárolóba másolja, a „D”-t az 1. rekeszbe másolja, és az elemszámot 2-re csökkenti. ' +
          'Ezután az 1. rekesztől indul a süllyesztés (`Sullyeszt`). Valahányszor egy elem kivétele után ' +
          'marad elem a kupacban, lefut, és a nyomkövető sorát minden vizsgálat előtt kiírja.\n\n' +
          'Az `n,i:2,1` jelentése: elemszám 2, 1. rekesz. Az 1. rekesz gyerekei közül, a 2. és a 3. ' +
          'rekesz közül, csak a 2. van az elemszámon belül, így a süllyesztés csak a 2. rekesz „C”-jével ' +
          'veti össze a „D”-t. A „D” a nagyobb, ezért helyet cserélnek.\n\n' +
          'A süllyesztés a 2. rekeszben folytatódik (`n,i:2,2`); ennek gyerekei, a 4. és az 5. rekesz, az ' +
          'elemszámon túl vannak, így megáll. A program kiírja a kivett elemet: `e:"B"`.\n\n' +
          'A 3. rekeszben még mindig „D” áll, mert elem kivétele sosem töröl rekeszt: a rekesz elavult, ' +
          'látszik, de már nem része a kupacnak.\n\n' +
          'Ha mindkét gyerek a kupacban van, a süllyesztés a kisebbikkel veti össze az elemet, egyenlőség ' +
          'esetén a jobb gyerekkel; ez a futás ezt nem mutatja meg. Próbálja ki saját kupacon: szúrja be a ' +
          'B, C, C, D szövegeket, majd vegye ki a kupac tetejét; a „D” a 3. rekesz „C”-jével cserél helyet.',
      },
      {
        title: 'A kupac tetejének kiolvasása',
        text: 'Az `Elso` a „C”-t, a kupac új tetejét adja, a program kiírja: `e:"C"`.\n\n' +
          'A „C” a megmaradt szövegek közül a legkisebb: a 10. lépés süllyesztése helyreállította a ' +
          'kupactulajdonságot. A 3. rekesz „D”-je elavult, nem tartozik a kupachoz, hiszen az elemszám ' +
          '2.\n\n' +
          'Az elavult rekeszek nem ártanak: minden művelet csak az első n rekeszt olvassa, a beszúrás pedig ' +
          'előbb írja az (n+1)-edik rekeszt, mint hogy bármi olvasná. Törlésük csak időbe kerülne.',
      },
      {
        title: 'Újabb elem kivétele',
        text: 'A `Kupacbol` kiveszi a kupac tetejét, a „C”-t, és az utolsó elemet, a 2. rekesz „D”-jét a ' +
          'gyökérbe teszi; csere nincs.\n\n' +
          'A „C”-t a tárolóba másolja, a 2. rekesz „D”-jét az 1. rekeszbe másolja, és az elemszámot 1-re ' +
          'csökkenti. A süllyesztés most is lefut, és kiírja: `n,i:1,1`, vagyis elemszám 1, 1. rekesz. Az ' +
          '1. rekesznek nincs gyereke az elemszámon belül, így a süllyesztés azonnal megáll, semmit sem ' +
          'mozgat.\n\n' +
          'A 2. és a 3. rekesz most elavult, mindkettőben „D” áll. A program kiírja a kivett elemet: ' +
          '`e:"C"`.',
      },
      {
        title: 'A kupac tetejének kiolvasása',
        text: 'Az `Elso` a „D”-t, az egyetlen megmaradt elemet adja, a program kiírja: `e:"D"`.\n\n' +
          'Ha az elemszám 1, a kupac csak az 1. rekeszből, a gyökérből áll. A 2. és a 3. rekesz „D”-je ' +
          'elavult másolat, amelyet egyetlen művelet sem olvas.',
      },
      {
        title: 'Az utolsó elem kivétele',
        text: 'A `Kupacbol` kiveszi az utolsó elemet, a „D”-t, és az elemszám 0 lesz: a kupac kiürült.\n\n' +
          'A „D”-t a tárolóba másolja, az 1. rekeszt önmagára másolja (az utolsó elem maga a kupac teteje), ' +
          'és az elemszámot 0-ra csökkenti. Nem maradt elem, ezért nincs süllyesztés, és nyomkövető sor ' +
          'sincs. A program kiírja: `e:"D"`, az utasítás vége pedig `=> kiürült`.\n\n' +
          'Az 1–3. rekeszben mégis „D” áll: semmi sem törlődött, csak az elemszámból látszik, hogy már nem ' +
          'részei a kupacnak. Ebben a lépésben egyetlen rekesz sem változott, csak az elemszám.',
      },
      {
        title: 'Az üres kupacból nem lehet elemet kivenni',
        text: 'A `Kupacbol` az üres kupacból nem tud elemet kivenni: a művelet nem sikerül, és ismét ' +
          'beállítja a hibajelzőt.\n\n' +
          'Mást nem változtat: a pillanatképen `hibás-e:Igen` áll, az utasítás vége `=> hibás`. A tároló ' +
          'olyan marad, amilyen volt, még mindig a „D”-t őrzi, így a program ismét ezt írja ki: `e:"D"`. Ez a 14. ' +
          'lépésben sikeresen kivett elem, nem új érték; a kettőt csak a hibajelző különbözteti meg.\n\n' +
          'Visszatekintve: a kivett elemek B, C, D sorrendben jöttek ki, a legkisebbtől kezdve, pedig C, B, ' +
          'D sorrendben kerültek be. Erre való a prioritási sor: mindig a legkisebb elemet adja ki ' +
          'elsőként. Ha n szöveget beszúrunk, majd mindet kivesszük, rendezve kapjuk vissza őket, ' +
          'O(n log n) lépésben: ez a kupacrendezés ötlete.\n\n' +
          'Ez az utolsó lépés: a következő billentyű befejezi a programot, a hibajelző pedig beállítva marad.',
      },
    ],
    glossary: [
      ['Kupac', 'kupac: a típus, egy rekord kilenc rekesszel, elemszámmal és hibajelzővel; a lecke kupaca a `k`'],
      ['Elem', 'elem: legfeljebb 255 bájtos szöveg'],
      ['e', 'a program szövegváltozója: beszúráskor ennek a másolata kerül a kupacba, olvasáskor pedig a ' +
        'program a tárolót ebbe másolja, mielőtt kiírja'],
      ['Ures', '„üres”: kiüríti a kupacot, és törli a hibajelzőt'],
      ['Elso', '„első”: kiolvassa a kupac tetejét (az 1. rekeszt), de nem veszi ki'],
      ['Kupacba', '„kupacba”: beszúrja egy szöveg másolatát'],
      ['Emel', '„emel”: az emelés: az új elem addig cserél helyet a szülőjével, amíg kisebb nála'],
      ['Kupacbol', '„kupacból”: kiveszi és visszaadja a kupac tetejét'],
      ['Sullyeszt', '„süllyeszt”: a süllyesztés: elem kivétele után az 1. rekeszbe tett szöveg addig cserél ' +
        'helyet a kisebbik gyerekével, amíg nagyobb nála; minden rekeszben, ahová eljut, nyomkövető sort ír'],
      ['HibasE', '„hibás-e?”: visszaadja a hibajelzőt, és törli'],
      ['TRUE / FALSE', 'igaz / hamis: így írja ki a program a logikai értéket, például `k.HibasE:TRUE`'],
      ['Elemszám', 'hány rekesz tartozik a kupachoz az 1.-től kezdve'],
      ['hibás-e', 'a hibajelző'],
      ['Igen / Nem', 'a hibajelző értéke: be van állítva / nincs beállítva'],
      ['után', 'a pillanatkép az utasítás utáni állapotot mutatja'],
      ['kiürült', 'a kupac kiürült'],
      ['hibás', 'a lépés nem sikerült'],
      ['=> nem hibás', '„nem hibás”: a program kiolvasta és törölte a hibajelzőt'],
      ['elem', 'például `2 elem`: két elem van a kupacban'],
      ['n,i', 'a süllyesztés nyomkövető sora: az elemszám, majd a rekesz, ahová eljut'],
    ],
    predict: {
      toggle: 'Jósolj minden lépés előtt',
      note: 'Bekapcsolva a Következő lépés gomb előbb megkérdezi, mit tesz majd a lépés, és csak azután ' +
        'futtatja. A konzolba írt billentyűk továbbra is egyenesen a programhoz jutnak.',
      region: 'A jóslat',
      own: {
        note: 'Bekapcsolva minden műveletgomb előbb megkérdezi, mit tesz majd a művelet, és csak azután ' +
          'futtatja. A konzolba írt billentyűk továbbra is egyenesen a programhoz jutnak.',
      },
      operation: {
        insert: text => `Következik: a \`Kupacba\` beszúrja a „${text}” szöveget.`,
        remove: () => 'Következik: a `Kupacbol` kiveszi a kupac tetejét.',
        top: () => 'Következik: az `Elso` kiolvassa a kupac tetejét.',
        flag: () => 'Következik: a `HibasE` kiolvassa a hibajelzőt.',
        empty: () => 'Következik: az `Ures` kiüríti a kupacot.',
      },
      ask: {
        slot: ({text}) => `Melyik rekeszbe kerül végül a „${text}”?`,
        value: () => 'Milyen szöveget mutat az `e` e lépés után?',
        flag: () => 'Be lesz-e állítva a hibajelző e lépés után?',
        count: () => 'Mennyi lesz az elemszám e lépés után?',
        visits: () => 'Mely rekeszeken halad át a süllyesztés, milyen sorrendben?',
        stale: () => 'Melyik rekesz válik elavulttá ebben a lépésben?',
        'count-root': () => 'Mit mutat e lépés után az elemszám és az 1. rekesz?',
      },
      choice: {
        slot: ({slot}) => `${slot}. rekesz`,
        value: ({text}) => `"${text}"`,
        flag: ({flag}) => (flag ? 'Igen, be lesz állítva' : 'Nem, törölve lesz'),
        count: ({count}) => String(count),
        visits: ({visits}) => visits.join(' → '),
        stale: ({slot}) => `${slot}. rekesz`,
        'count-root': ({count, text}) => `Elemszám ${count}, 1. rekesz: "${text}"`,
      },
      right: answer => `Helyes: ${answer}.`,
      wrong: answer => `Nem egészen: a helyes válasz ${answer}.`,
      score: (right, answered) => `${answered} kérdésből ${right} helyes`,
      marked: 'A fában meg vannak jelölve a rekeszek, amelyekről a kérdés szólt.',
    },
    link: {
      copy: 'Hivatkozás másolása erre a lépésre',
      copied: 'A hivatkozás a vágólapra került.',
      select: 'A hivatkozás ki van jelölve: másolja ki a Ctrl+C billentyűkkel (Macen ⌘C).',
      field: 'Hivatkozás erre a lépésre',
    },
    worksheet: {
      print: 'Feladatlap nyomtatása',
      preparing: 'A feladatlap készül…',
      cannot: 'A feladatlap nem készíthető el: a program nem tudott futni.',
      title: 'kupac-demo feladatlap: bináris minimumkupac lépésről lépésre',
      use: 'Minden lépésnél takarja le az alatta levő lépéseket, olvassa el az utasítást, a konzolt és a ' +
        'fát, majd írja vagy rajzolja a keretbe, mit ír ki a következő lépés, és mi marad utána a kupacban; ' +
        'a megoldás az utolsó oldalon van.',
      stepOf: (step, total) => `${step}. lépés (${total} közül)`,
      statement: 'A konzolon:',
      console: 'Amit a konzol a lépés után mutat',
      tree: 'A kupac faként (szaggatott: elavult rekesz; vastag keret: változott; kis szám: a süllyesztés ' +
        'nyomkövető sorainak sorrendje)',
      predict: (step, statement) => `Jóslat a következő, ${step}. lépésre (${statement}): mit ír ki, és mi lesz utána a kupacban?`,
      predictEnd: 'Jóslat: mi történik a következő billentyűre?',
      key: 'Megoldás',
      keyStep: (step, statement) => `${step}. lépés: ${statement}`,
      prints: 'kiírja:',
      printsNothing: 'a pillanatkép előtt nem ír ki semmit',
      heap: (count, flag) => `utána Elemszám:${count}, hibás-e:${flag}`,
      slots: slots => (slots.length === 0 ? 'a kupac üres' :
        `${slots.length === 1 ? 'az 1.' : `az 1–${slots.length}.`} rekesz: ${slots.join(', ')}`),
      end: exitStatus => `A program véget ér (kilépési kód: ${exitStatus}); a konzolon az utolsó pillanatkép marad.`,
    },
    own: {
      mode: 'Saját kupac',
      lessonMode: 'A lecke',
      modes: 'A lecke vagy a saját kupac',
      about: 'Saját kupac: a játszótér program, a kupac-jatszoter, az Ön műveleteit hajtja végre ugyanazon a ' +
        'kilencrekeszes kupacon. Írjon be egy szöveget, és szúrja be, vagy használja a többi gombot; a konzol a ' +
        'program saját billentyűit is fogadja: b, utána a szöveg és Enter (az Esc visszavonja), k, e, h, u, ' +
        'a v pedig befejezi.',
      controls: 'Műveletek a saját kupacon',
      textLabel: 'Beszúrandó szöveg (legfeljebb 255 karakter)',
      insert: 'Beszúrás (b)',
      remove: 'Elem kivétele (k)',
      top: 'A kupac tetejének kiolvasása (e)',
      flag: 'A hibajelző kiolvasása (h)',
      empty: 'Kiürítés (u)',
      back: 'Visszavonás',
      again: 'Üres kupac',
      link: 'Hivatkozás erre a kupacra',
      notStorable: characters => `A 852-es kódlapban nincs ${characters}: a program „?” jelet tárol helyette.`,
      tooLong: 'Legfeljebb 255 karakter: a többi kimarad.',
      status: {
        damaged: () => 'Ez a cím nem ír le kupacot (sérült, vagy kézzel átírták): a saját kupac üresen indul.',
        ended: () => 'A játszótér befejeződött (v). A „Visszavonás” ott folytatja, ahol tartott, az „Üres kupac” ' +
          'elölről kezdi.',
        interrupted: () => 'A Ctrl+C leállította a futást. A „Visszavonás” ott folytatja, ahol tartott, az „Üres ' +
          'kupac” elölről kezdi.',
        failed: error => `A program nem tud futni ebben a böngészőben (${error}). Az „Üres kupac” gombbal ` +
          'próbálja újra.',
      },
      heading: step => (step <= 1 ? 'Saját kupac: a kezdet' : `Saját kupac: ${step - 1}. művelet`),
      emptyText: 'az üres szöveg',
      start: () => ['A játszótér úgy indul, mint a lecke: kilenc nullázott rekesz, az elemszám 0, a hibajelző ' +
        'törölve. Minden művelet kiírja a pillanatképét, a panel pedig elmagyarázza.'],
      insertPlaced: (text, slot) => ['A `Kupacba` a(z) ', text, ` szöveget a(z) ${slot}. rekeszbe teszi, a kupac ` +
        `utáni első rekeszbe; az elemszám ${slot} lesz. Ezután az emelés összeveti a szülőjével.`],
      insertSwap: (text, parent, from, to) => ['A(z) ', text, ' kisebb, mint a szülője, a(z) ', parent, ` a(z) ${to}. ` +
        `rekeszben: helyet cserélnek, a(z) `, parent, ` lekerül a(z) ${from}., a(z) `, text, ` felkerül a(z) ` +
        `${to}. rekeszbe.`],
      insertTop: text => ['A(z) ', text, ' az 1. rekeszben, a kupac tetején van: ez a kupac legkisebb szövege, az emelés ' +
        'véget ér.'],
      insertStays: (text, parent, slot, equal) => (equal
        ? ['A(z) ', text, ' egyenlő a szülőjével, a(z) ', parent, ` szöveggel a(z) ${slot}. rekeszben: a szülőjével ` +
          'egyenlő szöveg a helyén marad.']
        : ['A(z) ', text, ' nagyobb, mint a szülője, a(z) ', parent, ` a(z) ${slot}. rekeszben: a helyén marad.`]),
      insertFull: text => ['A kupac tele van: mind a kilenc rekesz benne van. A `Kupacba` nem tárol semmit',
        ...(text ? [' (a(z) ', text, ' kimarad)'] : []), ', a kupacot változatlanul hagyja, és beállítja a ' +
        'hibajelzőt: `hibás-e:Igen`.'],
      flagStays: () => ['A hibajelző beállítva marad, amíg a `HibasE` ki nem olvassa, vagy az `Ures` nem törli.'],
      removeTop: text => ['A `Kupacbol` kiveszi a kupac tetejét, a(z) ', text, ' szöveget az 1. rekeszből, és kiírja: ez az ' +
        '`e:"…"` sor.'],
      removeEmptied: text => ['A(z) ', text, ' volt az egyetlen elem: a kupac most üres (`kiürült`). Az 1. rekesz ' +
        'elavult, de még őrzi; nincs mit süllyeszteni.'],
      removeLast: (text, slot) => ['Az utolsó elem, a(z) ', text, ` a(z) ${slot}. rekeszből az 1. rekeszbe kerül, az ` +
        `elemszám ${slot - 1} lesz. Ezután a süllyesztés viszi lefelé; minden rekeszben, ahová eljut, nyomkövető ` +
        'sort ír.'],
      siftVisit: (row, slot) => [`\`${row}\`: a süllyesztés a(z) ${slot}. rekeszben van.`],
      siftNoChild: (slot, count) => [`A(z) ${slot}. rekesznek nincs gyereke az elemszámon (${count}) belül: a ` +
        'süllyesztés véget ér.'],
      siftOnlyLeft: (child, text) => [`Csak a bal gyereke, a(z) ${child}. rekesz (`, text, ') van az elemszámon belül.'],
      siftTie: (child, text) => ['A két gyereke egyenlő (', text, `): a jobb oldalit, a(z) ${child}. rekeszt ` +
        'választja.'],
      siftSmaller: (child, text, other, otherText) => [`A két gyereke közül a kisebbiket választja: a(z) ${child}. ` +
        'rekeszt (', text, `), nem a(z) ${other}. rekeszt (`, otherText, ').'],
      siftSwap: (text, childText, child) => ['A(z) ', text, ' nagyobb, mint a(z) ', childText, `: helyet cserélnek, a ` +
        `süllyesztés a(z) ${child}. rekeszben folytatódik.`],
      siftStays: (text, childText) => ['A(z) ', text, ' nem nagyobb, mint a(z) ', childText, ': a helyén marad, a ' +
        'süllyesztés véget ér.'],
      staleSlot: (slot, text) => [`A(z) ${slot}. rekesz most elavult: még őrzi a(z) `, text, ' szöveget, de a kupac ' +
        'előtte véget ér.'],
      removeFailed: value => ['A kupac üres: a `Kupacbol` nem vesz ki semmit, és beállítja a hibajelzőt ' +
        '(`hibás-e:Igen`). Az `e` az eredménytároló változatlan szövegét kapja: ', value, '.'],
      topRead: value => ['Az `Elso` kiolvassa a kupac tetejét, a(z) ', value, ' szöveget, de nem veszi ki: a kupac nem ' +
        'változik.'],
      topFailed: value => ['A kupac üres: az `Elso` nem olvas ki semmit, és beállítja a hibajelzőt (`hibás-e:Igen`). ' +
        'Az `e` az eredménytároló változatlan szövegét kapja: ', value, '.'],
      flagRead: set => (set
        ? ['A `HibasE` visszaadja a hibajelzőt, amely be van állítva (`k.HibasE:TRUE`): egy korábbi művelet nem ' +
          'sikerült. A kiolvasás törli a jelzőt: `hibás-e:Nem`.']
        : ['A `HibasE` visszaadja a hibajelzőt, amely nincs beállítva (`k.HibasE:FALSE`): a legutóbbi törlése óta ' +
          'nem volt sikertelen művelet.']),
      emptied: count => [`Az \`Ures\` az elemszámot 0-ra állítja (${count} volt), és törli a hibajelzőt. A rekeszek ` +
        'megtartják a szövegüket: most mind a kilenc elavult.'],
    },
  };

  return {en, hu};
})();
