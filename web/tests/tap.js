// The browser tests' checks, reported in the Test Anything Protocol like the
// other suites: "ok N - name" or "not ok N - name" (with the detail as
// comment lines), then the plan "1..N". A browser session is one long run,
// so checks are recorded as it goes; a failed one does not stop it.
'use strict';

function tapChecks(prefix) {
  let count = 0;
  let failures = 0;
  return {
    check(name, ok, detail) {
      count++;
      if (ok) {
        console.log(`ok ${count} - ${prefix}${name}`);
        return;
      }
      failures++;
      console.log(`not ok ${count} - ${prefix}${name}`);
      if (detail) for (const line of String(detail).split('\n')) console.log(`# ${line}`);
    },
    // Prints the plan and ends the process: status 1 on any failure, or
    // when no check ran at all.
    finish() {
      console.log(`1..${count}`);
      process.exit(failures === 0 && count > 0 ? 0 : 1);
    },
  };
}

module.exports = {tapChecks};
