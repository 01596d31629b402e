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
      keys: 'In the console: Space or Enter, the next step; an arrow or function key, two steps, as on ' +
        'a PC console; Ctrl+C: stop. Tab is a key of the lesson too: Shift+Tab leaves the console.',
      note: 'A key your browser keeps for itself (F11 or F12 in some) does nothing here: use Space or ' +
        'Enter instead.',
      screen: 'Console',
      keysInput: 'Keys for the lesson',
      next: 'Next step',
      back: 'Previous step',
      fit: 'Fit the width',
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
        text: '`Ures` makes the heap empty: it sets the count to 0 and clears the error flag. It never ' +
          'touches the slots. Here they are all empty anyway, since the heap starts with nine empty ' +
          'texts, so every node of the tree is a ghost: no slot belongs to the heap yet. The snapshot ' +
          'under the statement shows the count (`Elemszám:0`), the flag (`hibás-e:Nem`: no error) and ' +
          'all nine slots.',
      },
      {
        title: 'Reading the top of the empty heap fails',
        text: '`Elso` copies the top of the heap, slot 1, into a holder the program gives it. The heap ' +
          'is empty, so there is no top and the read fails. A failing operation changes nothing but the ' +
          'error flag, which is now set (`hibás-e:Igen`). The holder is left as it was; nothing has ' +
          'written it yet, so it holds the empty text, and the program prints `e:""`: two quotes with ' +
          'nothing between them. The statement ends in `=> hibás`: the step failed.',
      },
      {
        title: 'Reading and clearing the error flag',
        text: '`HibasE` returns the error flag and clears it. The program prints what it got, ' +
          '`k.HibasE:TRUE`, because the read in step 2 failed. Besides `Ures`, reading the flag is the ' +
          'only way to clear it, so the snapshot shows `hibás-e:Nem` again. The heap itself has not ' +
          'changed: it is still empty.',
      },
      {
        title: 'Inserting “C”',
        text: '`Kupacba` inserts a copy of `e`, now “C”: the count goes from 0 to 1 and “C” goes into ' +
          'the first free slot, slot 1. A new element then rises (the sift-up, `Emel`) as long as it is ' +
          'smaller than its parent; slot 1 is the top and has no parent, so “C” stays. Slot 1 is now in ' +
          'the heap: a tree of one node.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` copies slot 1, the top, into the holder, and the program prints it: `e:"C"`. In a ' +
          'min-heap the smallest element is always at the top, so reading it takes one step and changes ' +
          'nothing in the heap.',
      },
      {
        title: 'Inserting “B”: a swap',
        text: 'The count goes to 2 and “B” goes into the first free slot, slot 2. Slot 2 is the left ' +
          'child of slot 1: the children of slot i are slots 2i and 2i+1, and its parent is slot i div 2. ' +
          '“B” is smaller than its parent “C”, so the sift-up swaps the two: “B” becomes the top and “C” ' +
          'moves down into slot 2. That is why slots 1 and 2 both changed.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “B” and the program prints `e:"B"`: after the swap the smallest text is on ' +
          'top. The heap has not changed.',
      },
      {
        title: 'Inserting “D”',
        text: 'The count goes to 3 and “D” goes into slot 3, the right child of slot 1. “D” is not ' +
          'smaller than its parent “B”, so it stays where it is. The heap order holds: no parent is ' +
          'greater than its children (“B” above “C” and “D”). The two children are in no order between ' +
          'themselves: a heap is not a sorted array.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “B” again and the program prints `e:"B"`: inserting a greater element does ' +
          'not change the top.',
      },
      {
        title: 'Removing the top: the sift-down',
        text: '`Kupacbol` removes the top: it copies “B” into the holder, copies the last element, “D” ' +
          'from slot 3, into slot 1 and lowers the count to 2. “D” is too great for the top, so it sinks ' +
          '(the sift-down, `Sullyeszt`), which writes a trace line on every level it visits: ' +
          '`n,i:2,1` is count 2, slot 1. The children of slot 1 are slots 2 and 3, but slot 3 is no longer ' +
          'within the count, so only “C” in slot 2 counts; “D” is greater than “C”, and the two swap. The ' +
          'sift-down goes on in slot 2 (`n,i:2,2`), whose children, slots 4 and 5, lie beyond the count, ' +
          'so it stops. The program prints the removed top, `e:"B"`. Slot 3 still holds “D”: a removal ' +
          'never clears a slot, so slot 3 is now stale, shown but no longer part of the heap.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “C” and the program prints `e:"C"`: the new top is the smallest text left. ' +
          'The “D” in slot 3 is stale and not in the heap, since the count is 2.',
      },
      {
        title: 'Removing the top again',
        text: '`Kupacbol` copies “C” into the holder, copies the last element, “D” from slot 2, into ' +
          'slot 1 and lowers the count to 1. The sift-down starts in slot 1 and writes `n,i:1,1`; slot 1 ' +
          'has no child within the count, so it stops at once. Slots 2 and 3 are now stale, both still ' +
          'holding “D”. The program prints the removed top, `e:"C"`.',
      },
      {
        title: 'Reading the top',
        text: '`Elso` gives “D” and the program prints `e:"D"`: the one element left is the top.',
      },
      {
        title: 'Removing the last element',
        text: '`Kupacbol` copies “D” into the holder, copies slot 1 onto itself (the last element is the ' +
          'top) and lowers the count to 0. With nothing left there is no sift-down and no trace line. The ' +
          'statement ends in `=> kiürült`: the heap has become empty. Yet all three slots still show ' +
          '“D”: nothing was cleared, and only the count says that they are no longer the heap. No slot ' +
          'changed in this step, only the count. The program prints `e:"D"`.',
      },
      {
        title: 'Removing from the empty heap fails',
        text: '`Kupacbol` on the empty heap fails: it sets the error flag (`hibás-e:Igen`) and changes ' +
          'nothing else. The holder is left as it was and still holds “D” from step 14, so the program ' +
          'prints `e:"D"` again: the result of the last read that succeeded, not a new one. The ' +
          'statement ends in `=> hibás`. This is the last step: the next key ends the program, with the ' +
          'flag still set.',
      },
    ],
    glossary: [
      ['Kupac', 'heap: the record `k`, with its nine slots, its count and its error flag'],
      ['Elem', 'element: a text of at most 255 bytes'],
      ['Ures', '“empty”: empties the heap and clears the error flag'],
      ['Elso', '“first”: reads the top (slot 1) without removing it'],
      ['Kupacba', '“into the heap”: inserts a copy of a text'],
      ['Kupacbol', '“out of the heap”: removes the top and gives it'],
      ['HibasE', '“faulty?”: gives the error flag and clears it'],
      ['Elemszám', 'element count: how many slots, from slot 1, hold the heap'],
      ['hibás-e', '“faulty?”: the error flag'],
      ['Igen / Nem', 'yes / no'],
      ['után', 'after: the snapshot shows the heap after the statement'],
      ['kiürült', 'has become empty'],
      ['hibás', 'faulty: the step failed'],
      ['elem', 'element, as in `2 elem`: 2 elements'],
      ['n,i', 'the sift-down\'s trace line: the count, then the slot it visits'],
    ],
  };

  const hu = {
    lang: 'hu',
    languageName: 'Magyar',
    title: 'kupac-demo: bináris minimum-kupac lépésről lépésre',
    ui: {
      about: 'Korlátos méretű bináris minimum-kupac lépésről lépésre, tömbjének mind a kilenc ' +
        'rekeszével. A konzol maga a program; a panel ugyanezt a kupacot faként rajzolja meg, és ' +
        'elmagyarázza az egyes lépéseket.',
      keys: 'A konzolban: Szóköz vagy Enter: a következő lépés; nyíl- vagy funkcióbillentyű: két lépés, ' +
        'ahogy egy PC konzolján; Ctrl+C: leállítás. A Tab is a lecke billentyűje: a Shift+Tab viszi ki ' +
        'a fókuszt a konzolból.',
      note: 'Amelyik billentyűt a böngésző megtartja magának (némelyikben az F11 vagy az F12), az itt ' +
        'nem csinál semmit: ilyenkor a Szóköz vagy az Enter használható.',
      screen: 'Konzol',
      keysInput: 'Billentyűk a leckéhez',
      next: 'Következő lépés',
      back: 'Előző lépés',
      fit: 'Igazítás a szélességhez',
      again: 'Újrakezdés',
      steps: 'A lecke lépései',
      stepButton: (step, title) => `${step}. lépés: ${title}`,
      language: 'Nyelv',
      cannotStart: 'A lecke nem tud elindulni ebben a böngészőben: az oldal szkriptjei nem futnak le. Az ' +
        'oldal egy mai böngészőben (Firefox, Chrome, Edge vagy Safari) nyitható meg, vagy újra letölthető.',
      noScript: 'A leckéhez JavaScript kell: ehhez az oldalhoz be kell kapcsolni.',
    },
    status: {
      going: step => `Ugrás ${[1, 5].includes(step) ? 'az' : 'a'} ${step}. lépésre…`,
      ended: exitStatus => `A lecke véget ért (kilépési kód: ${exitStatus}). Az elejéről, új kupaccal ` +
        'az „Újrakezdés” gomb indítja újra.',
      interrupted: () => 'A Ctrl+C leállította a futást. A leckét az elejéről az „Újrakezdés” gomb ' +
        'indítja újra.',
      noWebAssembly: () => 'Ez a böngésző nem tudja futtatni a leckét: nincs benne WebAssembly. Az ' +
        'oldal egy mai böngészőben (Firefox, Chrome, Edge vagy Safari) nyitható meg.',
      damaged: error => `Az oldal programja sérült, nem tud futni (${error}). Az oldalt újra le kell ` +
        'tölteni.',
      failed: error => `A program nem tudott elindulni ebben a böngészőben (${error}). Az „Újrakezdés” ` +
        'gombbal újra megpróbálható.',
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
        text: 'Az `Ures` kiüríti a kupacot: az elemszámot 0-ra állítja, és törli a hibajelzőt. A ' +
          'rekeszekhez nem nyúl. Itt azok amúgy is mind üresek, mert a kupac kilenc üres szöveggel ' +
          'indul, ezért a fa minden csúcsa halvány „szellem”: még egyetlen rekesz sem tartozik a ' +
          'kupachoz. Az utasítás alatti pillanatkép mutatja az elemszámot (`Elemszám:0`), a hibajelzőt ' +
          '(`hibás-e:Nem`: nincs hiba) és mind a kilenc rekeszt.',
      },
      {
        title: 'Az üres kupac tetejének olvasása nem sikerül',
        text: 'Az `Elso` a kupac tetejét, az 1. rekeszt másolja a program által átadott tárolóba. A ' +
          'kupac üres, nincs teteje, így az olvasás nem sikerül. A sikertelen művelet csak a hibajelzőt ' +
          'változtatja meg, az most be van állítva (`hibás-e:Igen`). A tároló olyan marad, amilyen volt; ' +
          'eddig semmi sem írt bele, így az üres szöveget tartalmazza, és a program ezt írja ki: ' +
          '`e:""`, két idézőjel, köztük semmi. Az utasítás vége, a `=> hibás` jelzi, hogy a lépés nem ' +
          'sikerült.',
      },
      {
        title: 'A hibajelző olvasása és törlése',
        text: 'A `HibasE` visszaadja a hibajelzőt, és törli. A program kiírja, amit kapott: ' +
          '`k.HibasE:TRUE`, mert a 2. lépés olvasása nem sikerült. Az `Ures` mellett csak a jelző ' +
          'kiolvasása törli, ezért a pillanatképen ismét ez áll: `hibás-e:Nem`. Maga a kupac nem ' +
          'változott, továbbra is üres.',
      },
      {
        title: 'A „C” beszúrása',
        text: 'A `Kupacba` beszúrja `e` másolatát, amely most „C”: az elemszám 0-ról 1-re nő, és a „C” ' +
          'az első szabad rekeszbe, az 1.-be kerül. Az új elem ezután addig emelkedik (ez az emelés, ' +
          '`Emel`), amíg kisebb a szülőjénél; az 1. rekesz a kupac teteje, nincs szülője, így a „C” a ' +
          'helyén marad. Az 1. rekesz most már a kupachoz tartozik: a fa egyetlen csúcsból áll.',
      },
      {
        title: 'A kupac tetejének olvasása',
        text: 'Az `Elso` az 1. rekeszt, a kupac tetejét másolja a tárolóba, és a program kiírja: ' +
          '`e:"C"`. Minimum-kupacban a legkisebb elem mindig a tetején van, így kiolvasása egyetlen ' +
          'lépés, és a kupacon semmit sem változtat.',
      },
      {
        title: 'A „B” beszúrása: csere',
        text: 'Az elemszám 2 lesz, és a „B” az első szabad rekeszbe, a 2.-ba kerül. A 2. rekesz az 1. ' +
          'rekesz bal gyereke: az i. rekesz gyerekei a 2i. és a 2i+1. rekesz, szülője az i div 2. A „B” ' +
          'kisebb a szülőjénél, a „C”-nél, ezért az emelés megcseréli őket: a „B” a kupac tetejére ' +
          'kerül, a „C” pedig lejjebb, a 2. rekeszbe. Ezért változott meg az 1. és a 2. rekesz is.',
      },
      {
        title: 'A kupac tetejének olvasása',
        text: 'Az `Elso` a „B”-t adja, a program kiírja: `e:"B"`. A csere után a legkisebb szöveg van ' +
          'felül. A kupac nem változott.',
      },
      {
        title: 'A „D” beszúrása',
        text: 'Az elemszám 3 lesz, és a „D” a 3. rekeszbe, az 1. rekesz jobb gyerekébe kerül. A „D” nem ' +
          'kisebb a szülőjénél, a „B”-nél, így a helyén marad. A kupac rendezettsége teljesül: egyik ' +
          'szülő sem nagyobb a gyerekeinél (a „B” a „C” és a „D” fölött áll). A két testvér egymáshoz ' +
          'képest nincs sorba rendezve: a kupac nem rendezett tömb.',
      },
      {
        title: 'A kupac tetejének olvasása',
        text: 'Az `Elso` ismét a „B”-t adja, a program kiírja: `e:"B"`. Egy nagyobb elem beszúrása nem ' +
          'változtat a kupac tetején.',
      },
      {
        title: 'A kupac tetejének kivétele: süllyesztés',
        text: 'A `Kupacbol` kiveszi a kupac tetejét: a „B”-t a tárolóba másolja, az utolsó elemet, a 3. ' +
          'rekesz „D”-jét az 1. rekeszbe másolja, és az elemszámot 2-re csökkenti. A „D” túl nagy ahhoz, ' +
          'hogy felül maradjon, ezért lesüllyed (ez a süllyesztés, `Sullyeszt`), és minden szinten, ' +
          'ahová ér, nyomkövető sort ír: az `n,i:2,1` jelentése: elemszám 2, 1. rekesz. Az 1. rekesz ' +
          'gyerekei a 2. és a 3. rekesz, de a 3. már kívül esik az elemszámon, így csak a 2. rekesz ' +
          '„C”-je számít; a „D” nagyobb a „C”-nél, ezért helyet cserélnek. A süllyesztés a 2. rekeszben ' +
          'folytatódik (`n,i:2,2`); ennek gyerekei, a 4. és az 5. rekesz, az elemszámon túl vannak, így ' +
          'megáll. A program kiírja a kivett elemet: `e:"B"`. A 3. rekeszben még mindig „D” áll: a ' +
          'kivétel sosem töröl rekeszt, így a 3. rekesz most elavult: látszik, de már nem része a kupacnak.',
      },
      {
        title: 'A kupac tetejének olvasása',
        text: 'Az `Elso` a „C”-t adja, a program kiírja: `e:"C"`. Az új tető a megmaradt szövegek ' +
          'legkisebbike. A 3. rekesz „D”-je elavult, nem tartozik a kupachoz, hiszen az elemszám 2.',
      },
      {
        title: 'Újabb kivétel',
        text: 'A `Kupacbol` a „C”-t a tárolóba másolja, az utolsó elemet, a 2. rekesz „D”-jét az 1. ' +
          'rekeszbe másolja, és az elemszámot 1-re csökkenti. A süllyesztés az 1. rekeszben indul, és ' +
          'kiírja: `n,i:1,1`; az 1. rekesznek nincs gyereke az elemszámon belül, így azonnal megáll. A 2. ' +
          'és a 3. rekesz most elavult, mindkettőben „D” áll. A program kiírja a kivett elemet: `e:"C"`.',
      },
      {
        title: 'A kupac tetejének olvasása',
        text: 'Az `Elso` a „D”-t adja, a program kiírja: `e:"D"`. Az egyetlen megmaradt elem a kupac ' +
          'teteje.',
      },
      {
        title: 'Az utolsó elem kivétele',
        text: 'A `Kupacbol` a „D”-t a tárolóba másolja, az 1. rekeszt önmagára másolja (az utolsó elem ' +
          'maga a kupac teteje), és az elemszámot 0-ra csökkenti. Mivel semmi sem maradt, nincs ' +
          'süllyesztés, és nyomkövető sor sincs. Az utasítás vége, a `=> kiürült` jelzi, hogy a kupac ' +
          'kiürült. A három rekeszben mégis „D” áll: semmi sem törlődött, csak az elemszámból látszik, ' +
          'hogy már nem tartoznak a kupachoz. Ebben a lépésben egyetlen rekesz sem változott, csak az ' +
          'elemszám. A program kiírja: `e:"D"`.',
      },
      {
        title: 'Kivétel az üres kupacból nem sikerül',
        text: 'Az üres kupacból a `Kupacbol` nem tud kivenni: beállítja a hibajelzőt (`hibás-e:Igen`), ' +
          'mást nem változtat. A tároló olyan marad, amilyen volt, még a 14. lépés „D”-jét őrzi, így a ' +
          'program ismét ezt írja ki: `e:"D"`. Ez az utolsó sikeres olvasás eredménye, nem új érték. Az ' +
          'utasítás vége: `=> hibás`. Ez az utolsó lépés: a következő billentyű befejezi a programot, a ' +
          'hibajelző pedig beállítva marad.',
      },
    ],
    glossary: [
      ['Kupac', 'a `k` rekord a kilenc rekeszével, az elemszámával és a hibajelzőjével'],
      ['Elem', 'legfeljebb 255 bájtos szöveg'],
      ['Ures', '„üres”: kiüríti a kupacot, és törli a hibajelzőt'],
      ['Elso', '„első”: kiolvassa a kupac tetejét (az 1. rekeszt), de nem veszi ki'],
      ['Kupacba', '„kupacba”: beszúrja egy szöveg másolatát'],
      ['Kupacbol', '„kupacból”: kiveszi és visszaadja a kupac tetejét'],
      ['HibasE', '„hibás-e?”: visszaadja a hibajelzőt, és törli'],
      ['Elemszám', 'hány rekesz tartozik a kupachoz az 1.-től kezdve'],
      ['hibás-e', 'a hibajelző'],
      ['Igen / Nem', 'a hibajelző értéke: be van állítva / nincs beállítva'],
      ['után', 'a pillanatkép az utasítás utáni állapotot mutatja'],
      ['kiürült', 'a kupac kiürült'],
      ['hibás', 'a lépés nem sikerült'],
      ['elem', 'például `2 elem`: két elem van a kupacban'],
      ['n,i', 'a süllyesztés nyomkövető sora: az elemszám, majd a rekesz, ahová ér'],
    ],
  };

  return {en, hu};
})();
