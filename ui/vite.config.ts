import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The program holds exactly the files this build writes, so the layout is fixed: index.html at the top,
// everything else flat under assets/ as <name>-<hash><ext>.
const font_name = /^(cinzel|ibm-plex-sans|jetbrains-mono)-latin-(\d00)-normal$/;

function asset_name(original: string): string {
  if (original.endsWith('.css')) return 'index';
  const base = original.replace(/^.*\//, '').replace(/\.[^.]+$/, '');
  const font = font_name.exec(base);
  return font ? `${font[1]}-${font[2]}` : base;
}

export default defineConfig({
  plugins: [react()],
  base: '/',
  // The development build of the program opens this address.
  server: { host: '127.0.0.1', port: 1440, strictPort: true },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // A data: address would move a picture or font into the style sheet; every one stays a file of its own.
    assetsInlineLimit: 0,
    modulePreload: false,
    cssCodeSplit: false,
    sourcemap: false,
    rolldownOptions: {
      output: {
        entryFileNames: 'assets/index-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
        assetFileNames: (info) => {
          const original = info.originalFileNames?.[0] ?? info.names?.[0] ?? 'asset';
          return `assets/${asset_name(original)}-[hash][extname]`;
        },
      },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['test/unit/**/*.test.{ts,tsx}'],
    setupFiles: ['test/unit/setup.ts'],
    // No check here is about time: a limit only a hang reaches, so that a busy machine passes.
    testTimeout: 120_000,
    hookTimeout: 120_000,
    // The check of watch_call raises its Unheard on purpose; every other unhandled failure still fails the run.
    onUnhandledError: (error) =>
      !(error.name === 'Unheard' && String(error.message).startsWith('check a watched failure:')),
  },
});
