// Browser side of the upload check: a file field that uploads with a visible percentage and shows the image back.
import axios from 'axios';
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { uploadFiles } from './upload';

function Uploader({ baseURL }: { baseURL: string }) {
  const [percent, setPercent] = useState<number | null>(null);
  const [addresses, setAddresses] = useState<string[]>([]);
  const client = axios.create({ baseURL });
  return (
    <div>
      <input
        type="file"
        multiple
        onChange={(event) => {
          const files = [...(event.target.files ?? [])];
          void uploadFiles(files, { onProgress: setPercent }, client).then(setAddresses);
        }}
      />
      {percent !== null && (
        <output id="percent">
          <progress max={100} value={percent} /> %{percent}
        </output>
      )}
      {addresses.map((address) => (
        <img key={address} src={address} alt="Yüklenen" />
      ))}
    </div>
  );
}

const api = {
  render(baseURL: string) {
    flushSync(() => createRoot(document.getElementById('view')!).render(<Uploader baseURL={baseURL} />));
  },
};

declare global {
  interface Window {
    uploadFixture: typeof api;
  }
}
window.uploadFixture = api;
